<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>orvan::MainPage</name>
    <message>
        <source>Application Priority</source>
        <translation>Programmaprioriteit</translation>
    </message>
    <message>
        <source>Version %1.%2  Build %3</source>
        <translation>Versie %1.%2  Build %3</translation>
    </message>
    <message>
        <source>Open a scan (.osc) or model (.omd) file</source>
        <translation>Een scanbestand (.osc) of modelbestand (.omd) openen</translation>
    </message>
    <message>
        <source>Save the scan in a scan (.osc) or model (.omd) file</source>
        <translation>De scan opslaan in een scanbestand (.osc) of modelbestand (.omd)</translation>
    </message>
    <message>
        <source>Export the model for other 3D programs (OBJ, PLY, STL and more)</source>
        <translation>Het model exporteren voor andere 3D-programma's (OBJ, PLY, STL en meer)</translation>
    </message>
    <message>
        <source>Save a picture of the 3D view</source>
        <translation>Een afbeelding van de 3D-weergave opslaan</translation>
    </message>
    <message>
        <source>Close the scanner</source>
        <translation>De scanner sluiten</translation>
    </message>
    <message>
        <source>The user guide and the other documents</source>
        <translation>De gebruikershandleiding en de andere documenten</translation>
    </message>
    <message>
        <source>Open the first steps of the user guide in the browser</source>
        <translation>De eerste stappen van de gebruikershandleiding openen in de browser</translation>
    </message>
    <message>
        <source>Open the users' forum in the browser</source>
        <translation>Het gebruikersforum openen in de browser</translation>
    </message>
    <message>
        <source>Who made the scanner</source>
        <translation>Wie de scanner gemaakt hebben</translation>
    </message>
    <message>
        <source>What the scanner found out about this computer</source>
        <translation>Wat de scanner over deze computer te weten kwam</translation>
    </message>
    <message>
        <source>Read before using the scanner; remove the scanner's parts</source>
        <translation>Lezen voordat u de scanner gebruikt; onderdelen van de scanner verwijderen</translation>
    </message>
    <message>
        <source>Look for a newer version of the scanner</source>
        <translation>Naar een nieuwere versie van de scanner zoeken</translation>
    </message>
    <message>
        <source>Open the scanner's home page in the browser</source>
        <translation>De startpagina van de scanner openen in de browser</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normaal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoog</translation>
    </message>
    <message>
        <source>Real Time</source>
        <translation>Realtime</translation>
    </message>
</context>
</TS>
