<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>orvan::CreditsForm</name>
    <message>
        <source>Credits List</source>
        <translation>Lijst van Medewerkers</translation>
    </message>
    <message>
        <source>Built with Qt, FFmpeg, zlib, libjpeg-turbo, libcurl, hidapi and GoogleTest.</source>
        <translation>Gebouwd met Qt, FFmpeg, zlib, libjpeg-turbo, libcurl, hidapi en GoogleTest.</translation>
    </message>
    <message>
        <source>Thanks to everyone who tested the early versions.</source>
        <translation>Dank aan iedereen die de vroege versies heeft getest.</translation>
    </message>
</context>
<context>
    <name>orvan::DiagnosticsForm</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
</context>
<context>
    <name>orvan::DocumentTexts</name>
    <message>
        <source>ORVAN 3D Scanner

ORVAN turns an ordinary video camera and a hand-held line laser into a 3D scanner. Place the object in front of the calibration background, draw the three marker lines on the video and give their depths, then sweep the laser line slowly across the object. Every video frame adds depths to the scan; the finished scan becomes a textured surface that you can view, patch, smooth, clip, save as a scan (.osc) or model (.omd) file and export to OBJ, VRML, STL, RAW, XYZ, DXF, COLLADA, PLY and RIB.

System requirements
- A 64-bit Linux desktop with OpenGL 2.1 or later.
- A video camera that the system lists as a video device (a webcam or a capture card), or recorded video files.
- A line laser (class 2 or lower) and a calibration background with three marker lines.
- Optional: a stepper motor driven through the supported USB I/O device.
- 2 GB of memory; 4 GB or more for large frames.

Your scans, settings and recordings are kept in the folder ORVAN3DScanner of your documents folder.</source>
        <translation>ORVAN 3D Scanner

ORVAN maakt van een gewone videocamera en een handlaser met lijnoptiek een 3D scanner. Zet het voorwerp voor de kalibratieachtergrond, teken de drie markeerlijnen op de video en geef hun diepte op, en beweeg de laserlijn langzaam over het voorwerp. Elk videobeeld voegt diepten toe aan de scan; de voltooide scan wordt een oppervlak met textuur dat u kunt bekijken, dichten, gladmaken, afsnijden, opslaan als scan (.osc) of model (.omd) en exporteren naar OBJ, VRML, STL, RAW, XYZ, DXF, COLLADA, PLY en RIB.

Systeemeisen
- Een 64-bits Linux bureaublad met OpenGL 2.1 of hoger.
- Een videocamera die het systeem als videoapparaat kent (een webcam of een opnamekaart), of opgenomen videobestanden.
- Een lijnlaser (klasse 2 of lager) en een kalibratieachtergrond met drie markeerlijnen.
- Optioneel: een stappenmotor, aangestuurd via het ondersteunde USB I/O apparaat.
- 2 GB geheugen; 4 GB of meer voor grote beelden.

Uw scans, instellingen en opnamen staan in de map ORVAN3DScanner van uw documentenmap.</translation>
    </message>
    <message>
        <source>End-User Licence

1. You may install and use this ALPHA version of ORVAN 3D Scanner on any number of computers that you own or control, for evaluation and for your own work.
2. You may make copies of the program for backup. You may not sell, rent or lease the program, nor distribute modified copies of it under its name.
3. Scans, models and exports that you make with the program are yours.
4. The program is provided as it is, without warranty of any kind (see the Disclaimer). The makers are not liable for any damage or loss that results from its use.
5. This licence ends when you fail to keep to it; you must then remove every copy of the program.

By installing or using the program you accept this licence.</source>
        <translation>Licentie voor de Eindgebruiker

1. U mag deze ALPHA versie van ORVAN 3D Scanner installeren en gebruiken op elk aantal computers dat u bezit of beheert, voor evaluatie en voor uw eigen werk.
2. U mag kopieën van het programma maken als reservekopie. U mag het programma niet verkopen, verhuren of leasen, en geen gewijzigde kopieën onder zijn naam verspreiden.
3. Scans, modellen en exports die u met het programma maakt zijn van u.
4. Het programma wordt geleverd zoals het is, zonder enige garantie (zie de Vrijwaring). De makers zijn niet aansprakelijk voor schade of verlies door het gebruik ervan.
5. Deze licentie eindigt wanneer u zich er niet aan houdt; u moet dan elke kopie van het programma verwijderen.

Door het programma te installeren of te gebruiken aanvaardt u deze licentie.</translation>
    </message>
    <message>
        <source>Disclaimer

This is an ALPHA version in a development phase. It may contain errors, may not work on every computer and may change without notice. Keep copies of your own files. No warranty of any kind is given, express or implied, including fitness for a particular purpose.

LASER SAFETY WARNING

Scanning uses a laser. Laser light can cause permanent eye damage.
- Never look into the laser beam, and never point it at people or animals, in particular at their eyes.
- Use only line lasers of class 1, 2 or 2M, labelled as such by their maker. Do not use lasers of class 3R, 3B or 4 with this program.
- Do not look at the beam through lenses, binoculars or a camera viewfinder, and keep mirrors and shiny surfaces out of its path.
- Keep the laser out of reach of children. Switch it off when you are not scanning.
- A motorised sweep moves the laser on its own: keep clear of the beam while the motor runs.

You are responsible for using the laser and any motor safely and as the law of your country requires.</source>
        <translation>Vrijwaring

Dit is een ALPHA versie in ontwikkeling. Zij kan fouten bevatten, werkt mogelijk niet op elke computer en kan zonder aankondiging veranderen. Bewaar kopieën van uw eigen bestanden. Er wordt geen enkele garantie gegeven, uitdrukkelijk of stilzwijgend, ook niet voor geschiktheid voor een bepaald doel.

WAARSCHUWING LASERVEILIGHEID

Bij het scannen wordt een laser gebruikt. Laserlicht kan blijvende oogschade veroorzaken.
- Kijk nooit in de laserstraal en richt hem nooit op mensen of dieren, zeker niet op hun ogen.
- Gebruik alleen lijnlasers van klasse 1, 2 of 2M, door hun maker als zodanig aangeduid. Gebruik geen lasers van klasse 3R, 3B of 4 met dit programma.
- Kijk niet naar de straal door lenzen, verrekijkers of de zoeker van een camera, en houd spiegels en glanzende oppervlakken buiten zijn bereik.
- Houd de laser buiten bereik van kinderen. Schakel hem uit wanneer u niet scant.
- Een gemotoriseerde beweging verplaatst de laser vanzelf: blijf uit de straal zolang de motor draait.

U bent er zelf verantwoordelijk voor dat u de laser en een eventuele motor veilig gebruikt en zoals de wet van uw land voorschrijft.</translation>
    </message>
</context>
<context>
    <name>orvan::DocumentsForm</name>
    <message>
        <source>Documents</source>
        <translation>Documenten</translation>
    </message>
    <message>
        <source>Read Me</source>
        <translation>Lees Mij</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licentie</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Vrijwaring</translation>
    </message>
</context>
<context>
    <name>orvan::ImportantNoteForm</name>
    <message>
        <source>Important Note</source>
        <translation>Belangrijke Opmerking</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Important Note&lt;/b&gt;&lt;/p&gt;&lt;p&gt;This is an early public release of ORVAN 3D Scanner. Some of its components may not work on some computers.&lt;/p&gt;&lt;p&gt;The desktop integration components (the file properties and thumbnails of scan and model files) can be removed from this computer with the button &lt;b&gt;Purge Components&lt;/b&gt; on the right.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Belangrijke Opmerking&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Dit is een vroege openbare uitgave van ORVAN 3D Scanner. Sommige onderdelen werken mogelijk niet op alle computers.&lt;/p&gt;&lt;p&gt;De onderdelen voor de integratie met het bureaublad (de bestandseigenschappen en miniaturen van scan- en modelbestanden) kunnen van deze computer worden verwijderd met de knop &lt;b&gt;Onderdelen Verwijderen&lt;/b&gt; aan de rechterkant.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Purge Components</source>
        <translation>Onderdelen Verwijderen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>orvan::MainPage</name>
    <message>
        <source> File </source>
        <translation> Bestand </translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Open Scan</source>
        <translation>Scan Openen</translation>
    </message>
    <message>
        <source>Save Scan</source>
        <translation>Scan Opslaan</translation>
    </message>
    <message>
        <source>Export Scan</source>
        <translation>Scan Exporteren</translation>
    </message>
    <message>
        <source>Image Capture</source>
        <translation>Beeld Vastleggen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Prioriteit</translation>
    </message>
    <message>
        <source>Application Priority</source>
        <translation>Prioriteit van het Programma</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documenten</translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation>Snel Starten</translation>
    </message>
    <message>
        <source>ORVAN Online</source>
        <translation>ORVAN Online</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>Forum</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Medewerkers</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Important Note</source>
        <translation>Belangrijk</translation>
    </message>
    <message>
        <source>    Check for Updates</source>
        <translation>    Zoek naar Updates</translation>
    </message>
</context>
<context>
    <name>orvan::MessageBoxes</name>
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
        <source>Confirm</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nee</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>orvan::ProgressPanel</name>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>orvan::TdcsMainForm</name>
    <message>
        <source>Main</source>
        <translation>Hoofd</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Speler</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configureren</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Weergave</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Aanpassen</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Beeldgrootte</translation>
    </message>
    <message>
        <source>Application Status</source>
        <translation>Programmastatus</translation>
    </message>
    <message>
        <source>Application Messages</source>
        <translation>Programmaberichten</translation>
    </message>
    <message>
        <source>Mouse Position</source>
        <translation>Muispositie</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialiseren</translation>
    </message>
    <message>
        <source>Loading User Settings</source>
        <translation>Gebruikersinstellingen Laden</translation>
    </message>
    <message>
        <source>Initializing Form</source>
        <translation>Venster Initialiseren</translation>
    </message>
    <message>
        <source>Starting OpenGL Context Creation</source>
        <translation>OpenGL Context Aanmaken</translation>
    </message>
    <message>
        <source>Initializing Application Variables</source>
        <translation>Programmavariabelen Initialiseren</translation>
    </message>
    <message>
        <source>Setting Up Video</source>
        <translation>Video Instellen</translation>
    </message>
    <message>
        <source>Loading OSC File </source>
        <translation>OSC Bestand Laden </translation>
    </message>
    <message>
        <source>Loading OMD File </source>
        <translation>OMD Bestand Laden </translation>
    </message>
    <message>
        <source>Starting ORVAN 3D Scanner Version </source>
        <translation>ORVAN 3D Scanner Starten, Versie </translation>
    </message>
    <message>
        <source>Show or Hide the Tool Area</source>
        <translation>Gereedschapsbalk Tonen of Verbergen</translation>
    </message>
</context>
<context>
    <name>orvan::ViewMenu</name>
    <message>
        <source>Picture in Picture</source>
        <translation>Beeld in Beeld</translation>
    </message>
    <message>
        <source>Switch View Panels</source>
        <translation>Weergavepanelen Wisselen</translation>
    </message>
    <message>
        <source>Actual Video Size</source>
        <translation>Werkelijke Videogrootte</translation>
    </message>
    <message>
        <source>Full Screen with Menu</source>
        <translation>Volledig Scherm met Menu</translation>
    </message>
    <message>
        <source>Full Screen Video Without Menu</source>
        <translation>Volledig Scherm Video zonder Menu</translation>
    </message>
    <message>
        <source>Hide Orbit Guide</source>
        <translation>Baanhulp Verbergen</translation>
    </message>
    <message>
        <source>Hide Graphics</source>
        <translation>Grafische Elementen Verbergen</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Geluiden</translation>
    </message>
    <message>
        <source>Mute Sounds</source>
        <translation>Geluiden Dempen</translation>
    </message>
    <message>
        <source>Load Custom Sound</source>
        <translation>Eigen Geluid Laden</translation>
    </message>
    <message>
        <source>Set Default Sound</source>
        <translation>Standaardgeluid Instellen</translation>
    </message>
    <message>
        <source>Minimize Draw Rate</source>
        <translation>Tekenfrequentie Minimaliseren</translation>
    </message>
    <message>
        <source>Minimize Processing Load</source>
        <translation>Verwerkingslast Minimaliseren</translation>
    </message>
</context>
<context>
    <name>orvan::ViewPanel</name>
    <message>
        <source>3D View</source>
        <translation>3D Weergave</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>orvan::MainMenuBar</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Beel&amp;d</translation>
    </message>
    <message>
        <source>&amp;Scan</source>
        <translation>&amp;Scannen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Recent Geopend</translation>
    </message>
    <message>
        <source>No Recent Files</source>
        <translation>Geen Recente Bestanden</translation>
    </message>
    <message>
        <source>Open Scan...</source>
        <translation>Scan Openen...</translation>
    </message>
    <message>
        <source>Save Scan...</source>
        <translation>Scan Opslaan...</translation>
    </message>
    <message>
        <source>Save Model...</source>
        <translation>Model Opslaan...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporteren...</translation>
    </message>
    <message>
        <source>Image Capture...</source>
        <translation>Beeld Vastleggen...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Show or Hide the Tool Area</source>
        <translation>Gereedschapsbalk Tonen of Verbergen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Grab Texture</source>
        <translation>Textuur Vastleggen</translation>
    </message>
    <message>
        <source>Start Scan</source>
        <translation>Scan Starten</translation>
    </message>
    <message>
        <source>Pause Scan</source>
        <translation>Scan Pauzeren</translation>
    </message>
    <message>
        <source>Finish Scan</source>
        <translation>Scan Voltooien</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan Maken</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Gebruikershandleiding</translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation>Snel Starten</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documenten</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Zoek naar Updates</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Important Note</source>
        <translation>Belangrijke Opmerking</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Medewerkers</translation>
    </message>
</context>
<context>
    <name>orvan::SplashScreen</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>orvan::DiagnosticsFacts</name>
    <message>
        <source>not available</source>
        <translation>niet beschikbaar</translation>
    </message>
    <message>
        <source>Vendor:</source>
        <translation>Leverancier:</translation>
    </message>
    <message>
        <source>Renderer:</source>
        <translation>Renderer:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versie:</translation>
    </message>
    <message>
        <source>Video Devices</source>
        <translation>Videoapparaten</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>geen gevonden</translation>
    </message>
    <message>
        <source>Sizes:</source>
        <translation>Formaten:</translation>
    </message>
    <message>
        <source>none reported</source>
        <translation>geen opgegeven</translation>
    </message>
    <message>
        <source>Video Libraries</source>
        <translation>Videobibliotheken</translation>
    </message>
</context>
</TS>
