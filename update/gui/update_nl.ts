<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>orvan::update::ScoutTexts</name>
    <message>
        <source>ORVAN Update</source>
        <translation>ORVAN Update</translation>
    </message>
    <message>
        <source>ORVAN Update Available</source>
        <translation>ORVAN-update beschikbaar</translation>
    </message>
    <message>
        <source>Application Package Release</source>
        <translation>Release van het programmapakket</translation>
    </message>
    <message>
        <source>Notices</source>
        <translation>Mededelingen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Bijwerken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Updated Started</source>
        <translation>Bijwerken gestart</translation>
    </message>
    <message>
        <source>Download Started</source>
        <translation>Downloaden gestart</translation>
    </message>
    <message>
        <source>Downloading Update</source>
        <translation>Update wordt gedownload</translation>
    </message>
    <message>
        <source>Download Completed</source>
        <translation>Downloaden voltooid</translation>
    </message>
    <message>
        <source>Download Cancelled</source>
        <translation>Downloaden geannuleerd</translation>
    </message>
    <message>
        <source>Update Check Could Not Proceed. Please Make Sure that this Machine is Connected to the internet</source>
        <translation>Zoeken naar updates kon niet doorgaan. Controleer of deze computer met internet verbonden is</translation>
    </message>
    <message>
        <source>I/O Error Version Check</source>
        <translation>Lees- of schrijffout bij de versiecontrole</translation>
    </message>
    <message>
        <source>The Latest Version of ORVAN V1 is Present on this Machine</source>
        <translation>De nieuwste versie van ORVAN V1 staat al op deze computer</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>Bijwerken mislukt</translation>
    </message>
    <message>
        <source>Please Close ORVAN Before Updating</source>
        <translation>Sluit ORVAN voordat u bijwerkt</translation>
    </message>
    <message>
        <source>Download of Update Failed</source>
        <translation>Downloaden van de update mislukt</translation>
    </message>
    <message>
        <source>Install File Not Found</source>
        <translation>Installatiebestand niet gevonden</translation>
    </message>
    <message>
        <source>Failed To Connect</source>
        <translation>Verbinden mislukt</translation>
    </message>
    <message>
        <source>Failed To Download Update</source>
        <translation>Downloaden van de update mislukt</translation>
    </message>
    <message>
        <source>Progress %1 kb of %2 kb</source>
        <translation>Voortgang %1 kB van %2 kB</translation>
    </message>
    <message>
        <source>Progress %1 kb</source>
        <translation>Voortgang %1 kB</translation>
    </message>
    <message>
        <source>Applications Package Update Release %1 (ALPHA)</source>
        <translation>Update van het programmapakket, release %1 (ALPHA)</translation>
    </message>
    <message>
        <source>Notices: %1</source>
        <translation>Mededelingen: %1</translation>
    </message>
    <message>
        <source>Update Failed. Error Code %1</source>
        <translation>Bijwerken mislukt. Foutcode %1</translation>
    </message>
</context>
</TS>
