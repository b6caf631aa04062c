<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>orvan::ReportTexts</name>
    <message>
        <source>%1 File Export Completed: %2</source>
        <translation>%1-bestand geëxporteerd: %2</translation>
    </message>
    <message>
        <source>A Scan of %1 Frames from %2 Was Interrupted. Recover Scan?</source>
        <translation>Een scan van %1 frames van %2 is onderbroken. Scan herstellen?</translation>
    </message>
    <message>
        <source>A Scan of %1 Frame from %2 Was Interrupted. Recover Scan?</source>
        <translation>Een scan van %1 frame van %2 is onderbroken. Scan herstellen?</translation>
    </message>
    <message>
        <source>A Finished Scan of %1 Frames from %2 Was Not Saved. Recover Scan?</source>
        <translation>Een voltooide scan van %1 frames van %2 is niet opgeslagen. Scan herstellen?</translation>
    </message>
    <message>
        <source>A Finished Scan of %1 Frame from %2 Was Not Saved. Recover Scan?</source>
        <translation>Een voltooide scan van %1 frame van %2 is niet opgeslagen. Scan herstellen?</translation>
    </message>
    <message>
        <source>The Interrupted Scan Cannot Be Recovered: %1</source>
        <translation>De onderbroken scan kan niet worden hersteld: %1</translation>
    </message>
    <message>
        <source>File Not Found, Removed From Recent Files: %1</source>
        <translation>Bestand niet gevonden, verwijderd uit recente bestanden: %1</translation>
    </message>
    <message>
        <source>Video Device Lost. The Scan Session Is Paused: Connect the Camera Again to Resume the Scan</source>
        <translation>Videoapparaat verloren. De scansessie is gepauzeerd: sluit de camera opnieuw aan om de scan te hervatten</translation>
    </message>
    <message>
        <source>Please Wait Until the Current File Operation Completes</source>
        <translation>Wacht tot de huidige bestandsbewerking klaar is</translation>
    </message>
    <message>
        <source>Dropped Frames</source>
        <translation>Verloren frames</translation>
    </message>
    <message>
        <source>Scan Session Reset and Initialized</source>
        <translation>Scansessie teruggezet en klaargezet</translation>
    </message>
    <message>
        <source>Uninstall of Utility Components Failed</source>
        <translation>Verwijderen van de hulponderdelen mislukt</translation>
    </message>
    <message>
        <source>Verifying Video Data Started</source>
        <translation>Controle van de videogegevens gestart</translation>
    </message>
    <message>
        <source>Press Stop to Complete Recording</source>
        <translation>Druk op Stop om de opname te voltooien</translation>
    </message>
    <message>
        <source>Alt Key + Left Click to Select First Point</source>
        <translation>Alt-toets + linkerklik om het eerste punt te kiezen</translation>
    </message>
    <message>
        <source>Alt Key + Right Click to Cancel Selection</source>
        <translation>Alt-toets + rechterklik om de keuze te annuleren</translation>
    </message>
    <message>
        <source>Application Priority: Real Time</source>
        <translation>Programmaprioriteit: realtime</translation>
    </message>
    <message>
        <source>Auto Set Isolation Level Completed</source>
        <translation>Isolatieniveau automatisch ingesteld</translation>
    </message>
    <message>
        <source>Auto Setting Isolation Level. Please Stand By...</source>
        <translation>Isolatieniveau wordt automatisch ingesteld. Even geduld...</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>Opbouw voltooid</translation>
    </message>
    <message>
        <source>COLLADA File Saving Failed</source>
        <translation>Opslaan van het COLLADA-bestand mislukt</translation>
    </message>
    <message>
        <source>Compressor Settings List Requires that Video Player is Stopped</source>
        <translation>Voor de lijst met compressie-instellingen moet de videospeler gestopt zijn</translation>
    </message>
    <message>
        <source>Could Not Load General Settings File</source>
        <translation>Het bestand met algemene instellingen kon niet worden geladen</translation>
    </message>
    <message>
        <source>Could Not Perform Sync with Motor. Check that USB Device is Connected</source>
        <translation>Synchroniseren met de motor is niet gelukt. Controleer of het USB-apparaat is aangesloten</translation>
    </message>
    <message>
        <source>Could Not Perform. Check that USB Device is Connected</source>
        <translation>Niet uitgevoerd. Controleer of het USB-apparaat is aangesloten</translation>
    </message>
    <message>
        <source>Could Not Save General Settings File</source>
        <translation>Het bestand met algemene instellingen kon niet worden opgeslagen</translation>
    </message>
    <message>
        <source>DXF File Export Failed</source>
        <translation>Exporteren van het DXF-bestand mislukt</translation>
    </message>
    <message>
        <source>Disk Capacity Depleted. Recording Stopped</source>
        <translation>Schijf vol. Opname gestopt</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Exporteren mislukt</translation>
    </message>
    <message>
        <source>Export Progress OMD</source>
        <translation>Voortgang export OMD</translation>
    </message>
    <message>
        <source>File Allocation of 512 Mb Required in order to Ensure Recording Integrity.</source>
        <translation>Er moet 512 MB aan bestandsruimte worden gereserveerd om een volledige opname te waarborgen.</translation>
    </message>
    <message>
        <source>File Save Failed</source>
        <translation>Opslaan van het bestand mislukt</translation>
    </message>
    <message>
        <source>Finalizing Data</source>
        <translation>Gegevens worden afgerond</translation>
    </message>
    <message>
        <source>Finalizing Data. This may take a moment...</source>
        <translation>Gegevens worden afgerond. Dit kan even duren...</translation>
    </message>
    <message>
        <source>First Point Selected. Select Next Point Position to Connect Line</source>
        <translation>Eerste punt gekozen. Kies het volgende punt om de lijn te trekken</translation>
    </message>
    <message>
        <source>Higher Video Resolution Recommended</source>
        <translation>Hogere videoresolutie aanbevolen</translation>
    </message>
    <message>
        <source>Histogram Requires Higher Video Resolution Setting</source>
        <translation>Het histogram vraagt een hogere videoresolutie</translation>
    </message>
    <message>
        <source>Image Size Exceeds 2K Texture Pallete Size</source>
        <translation>Beeldgrootte overschrijdt het 2K-textuurformaat</translation>
    </message>
    <message>
        <source>Image Size is Larger than 2K Texture Palette</source>
        <translation>Beeldgrootte is groter dan het 2K-textuurformaat</translation>
    </message>
    <message>
        <source>Include RGB Values in XYZ File?</source>
        <translation>RGB-waarden opnemen in het XYZ-bestand?</translation>
    </message>
    <message>
        <source>Initialization Completed</source>
        <translation>Voorbereiding voltooid</translation>
    </message>
    <message>
        <source>Initialization Completed. Press Yes to Start Recording Now</source>
        <translation>Voorbereiding voltooid. Druk op Ja om nu de opname te starten</translation>
    </message>
    <message>
        <source>Line Connected. Press Corrosponding Marker Button to Accept</source>
        <translation>Lijn getrokken. Druk op de bijbehorende markerknop om haar over te nemen</translation>
    </message>
    <message>
        <source>Loading Background Image File Failed</source>
        <translation>Laden van de achtergrondafbeelding mislukt</translation>
    </message>
    <message>
        <source>Loading Completed</source>
        <translation>Laden voltooid</translation>
    </message>
    <message>
        <source>Loading Image File Failed</source>
        <translation>Laden van de afbeelding mislukt</translation>
    </message>
    <message>
        <source>Loading of Previously Used Marker Configuration File Failed</source>
        <translation>Laden van het vorige markerconfiguratiebestand mislukt</translation>
    </message>
    <message>
        <source>Marker Z Values Not Set Correctly. All Z Values are Zero</source>
        <translation>Z-waarden van de markers niet goed ingesteld. Alle Z-waarden zijn nul</translation>
    </message>
    <message>
        <source>Model Surface Process Progress</source>
        <translation>Voortgang opbouw modeloppervlak</translation>
    </message>
    <message>
        <source>No Video</source>
        <translation>Geen video</translation>
    </message>
    <message>
        <source>No Video Available or Video Not Ready</source>
        <translation>Geen video beschikbaar of video niet gereed</translation>
    </message>
    <message>
        <source>No Video is Currently Being Captured from Camera. Press Video On Button</source>
        <translation>Er komt nu geen video van de camera. Druk op de knop Video Aan</translation>
    </message>
    <message>
        <source>No Video or One or More Markers Not Set</source>
        <translation>Geen video, of een of meer markers niet ingesteld</translation>
    </message>
    <message>
        <source>Nothing Selected</source>
        <translation>Niets geselecteerd</translation>
    </message>
    <message>
        <source>Nothing To Export</source>
        <translation>Niets om te exporteren</translation>
    </message>
    <message>
        <source>Nothing To Mark</source>
        <translation>Niets om te markeren</translation>
    </message>
    <message>
        <source>Nothing To Save</source>
        <translation>Niets om op te slaan</translation>
    </message>
    <message>
        <source>OBJ File Saving Failed</source>
        <translation>Opslaan van het OBJ-bestand mislukt</translation>
    </message>
    <message>
        <source>OBJ MTL File Saving Failed</source>
        <translation>Opslaan van het OBJ MTL-bestand mislukt</translation>
    </message>
    <message>
        <source>OMD File Loading Completed</source>
        <translation>OMD-bestand geladen</translation>
    </message>
    <message>
        <source>OMD File Saving Completed</source>
        <translation>OMD-bestand opgeslagen</translation>
    </message>
    <message>
        <source>OMD File Version Not Supported</source>
        <translation>Versie van het OMD-bestand wordt niet ondersteund</translation>
    </message>
    <message>
        <source>OSC File Version Not Supported</source>
        <translation>Versie van het OSC-bestand wordt niet ondersteund</translation>
    </message>
    <message>
        <source>Opening Marker Configuration File Failed</source>
        <translation>Openen van het markerconfiguratiebestand mislukt</translation>
    </message>
    <message>
        <source>Opening ORVAN 3D File Failed</source>
        <translation>Openen van het ORVAN 3D-bestand mislukt</translation>
    </message>
    <message>
        <source>Opening Video File Failed</source>
        <translation>Openen van het videobestand mislukt</translation>
    </message>
    <message>
        <source>Opening WAV File Failed</source>
        <translation>Openen van het WAV-bestand mislukt</translation>
    </message>
    <message>
        <source>Opening of OMD file Failed</source>
        <translation>Openen van het OMD-bestand mislukt</translation>
    </message>
    <message>
        <source>Opening of OSC file Failed</source>
        <translation>Openen van het OSC-bestand mislukt</translation>
    </message>
    <message>
        <source>Saving of OMD file Failed</source>
        <translation>Opslaan van het OMD-bestand mislukt</translation>
    </message>
    <message>
        <source>Saving of OSC file Failed</source>
        <translation>Opslaan van het OSC-bestand mislukt</translation>
    </message>
    <message>
        <source>PLY File Saving Failed</source>
        <translation>Opslaan van het PLY-bestand mislukt</translation>
    </message>
    <message>
        <source>Player Paused</source>
        <translation>Speler gepauzeerd</translation>
    </message>
    <message>
        <source>Please Close Video First</source>
        <translation>Sluit eerst de video</translation>
    </message>
    <message>
        <source>Please Standby...Graph Being Built</source>
        <translation>Even geduld... de videoketen wordt opgebouwd</translation>
    </message>
    <message>
        <source>Proceed with Reset?</source>
        <translation>Doorgaan met terugzetten?</translation>
    </message>
    <message>
        <source>RAW File Export Failed</source>
        <translation>Exporteren van het RAW-bestand mislukt</translation>
    </message>
    <message>
        <source>RIB File Export Failed</source>
        <translation>Exporteren van het RIB-bestand mislukt</translation>
    </message>
    <message>
        <source>Region Selected</source>
        <translation>Gebied gekozen</translation>
    </message>
    <message>
        <source>Reloading Texture</source>
        <translation>Textuur wordt opnieuw geladen</translation>
    </message>
    <message>
        <source>Reseting Surface Map</source>
        <translation>Oppervlaktekaart wordt teruggezet</translation>
    </message>
    <message>
        <source>Resource Allocation Completed</source>
        <translation>Geheugen gereserveerd</translation>
    </message>
    <message>
        <source>Resource Allocation in Progress</source>
        <translation>Geheugen wordt gereserveerd</translation>
    </message>
    <message>
        <source>STL File Export Failed</source>
        <translation>Exporteren van het STL-bestand mislukt</translation>
    </message>
    <message>
        <source>Save Completed</source>
        <translation>Opslaan voltooid</translation>
    </message>
    <message>
        <source>Saving cancelled; the previous file was left as it was</source>
        <translation>Opslaan geannuleerd; het vorige bestand is ongewijzigd gebleven</translation>
    </message>
    <message>
        <source>Saving of Marker Configuration File Failed</source>
        <translation>Opslaan van het markerconfiguratiebestand mislukt</translation>
    </message>
    <message>
        <source>Saving Marker Configuration File Failed</source>
        <translation>Opslaan van het markerconfiguratiebestand mislukt</translation>
    </message>
    <message>
        <source>Scan Scene Light Levels Too High</source>
        <translation>Te veel licht in de scanscène</translation>
    </message>
    <message>
        <source>Scan Session Finalized</source>
        <translation>Scansessie afgerond</translation>
    </message>
    <message>
        <source>Scan Session In Progress</source>
        <translation>Scansessie bezig</translation>
    </message>
    <message>
        <source>Scan Session In Progress. Close Anyway?</source>
        <translation>Er loopt een scansessie. Toch sluiten?</translation>
    </message>
    <message>
        <source>Scan Session Paused</source>
        <translation>Scansessie gepauzeerd</translation>
    </message>
    <message>
        <source>Scanning Frames</source>
        <translation>Frames worden gescand</translation>
    </message>
    <message>
        <source>Select Scan Region, Left Mouse Click Drag</source>
        <translation>Kies het scangebied: sleep met de linkermuisknop</translation>
    </message>
    <message>
        <source>Set Application Priority Before Starting Video</source>
        <translation>Stel de programmaprioriteit in voordat de video start</translation>
    </message>
    <message>
        <source>Setting Application Priority to Real Time may Suppress Workings of other Processes. Continue?</source>
        <translation>Realtime-prioriteit kan andere processen hinderen. Doorgaan?</translation>
    </message>
    <message>
        <source>Start Frame Or Stop Frame Not Set Correctly</source>
        <translation>Start- of stopframe niet goed ingesteld</translation>
    </message>
    <message>
        <source>Start/Stop Frames Not Set. Transcode Entire Video?</source>
        <translation>Start- en stopframe niet ingesteld. De hele video omzetten?</translation>
    </message>
    <message>
        <source>Surface Data Exceeds Maximum 32bit Memory Size. Attempt to Clip Model to Reduce Size</source>
        <translation>De oppervlaktegegevens overschrijden de 32-bits geheugengrens. Snijd het model bij om het kleiner te maken</translation>
    </message>
    <message>
        <source>Texture Adjustment Completed</source>
        <translation>Textuur aangepast</translation>
    </message>
    <message>
        <source>Texture Adjustment Failed</source>
        <translation>Aanpassen van de textuur mislukt</translation>
    </message>
    <message>
        <source>Texture Grabbed</source>
        <translation>Textuur vastgelegd</translation>
    </message>
    <message>
        <source>Texture Horizontal Flip</source>
        <translation>Textuur horizontaal gespiegeld</translation>
    </message>
    <message>
        <source>Texture Loaded</source>
        <translation>Textuur geladen</translation>
    </message>
    <message>
        <source>Texture Loading Failed</source>
        <translation>Laden van de textuur mislukt</translation>
    </message>
    <message>
        <source>Texture Save Failed</source>
        <translation>Opslaan van de textuur mislukt</translation>
    </message>
    <message>
        <source>Texture Vertical Flip</source>
        <translation>Textuur verticaal gespiegeld</translation>
    </message>
    <message>
        <source>This will Pause Scanning. Continue?</source>
        <translation>Hiermee wordt het scannen gepauzeerd. Doorgaan?</translation>
    </message>
    <message>
        <source>Transcoding Video Requires Video Player. Open Video File First</source>
        <translation>Voor het omzetten van video is de videospeler nodig. Open eerst een videobestand</translation>
    </message>
    <message>
        <source>Unable to Save Path and File Name</source>
        <translation>Pad en bestandsnaam konden niet worden opgeslagen</translation>
    </message>
    <message>
        <source>Uninstalled Utility Components</source>
        <translation>Hulponderdelen verwijderd</translation>
    </message>
    <message>
        <source>VRML File Saving Failed</source>
        <translation>Opslaan van het VRML-bestand mislukt</translation>
    </message>
    <message>
        <source>Verifying Video Data Completed</source>
        <translation>Controle van de videogegevens voltooid</translation>
    </message>
    <message>
        <source>Video Capture Streaming</source>
        <translation>Camerabeeld loopt</translation>
    </message>
    <message>
        <source>Video Data Verification Started</source>
        <translation>Controle van de videogegevens gestart</translation>
    </message>
    <message>
        <source>Video Device Lost</source>
        <translation>Videoapparaat verloren</translation>
    </message>
    <message>
        <source>Video File Path and Name Registered</source>
        <translation>Pad en naam van het videobestand vastgelegd</translation>
    </message>
    <message>
        <source>Video File Path and Name Registered. Press Record to Start Recording</source>
        <translation>Pad en naam van het videobestand vastgelegd. Druk op Opnemen om de opname te starten</translation>
    </message>
    <message>
        <source>Video Playing</source>
        <translation>Video speelt</translation>
    </message>
    <message>
        <source>Video Preview wiil Not be Availble During Transcode Process</source>
        <translation>Tijdens het omzetten is er geen videovoorbeeld</translation>
    </message>
    <message>
        <source>Video Preview will Not be Available During Transcode Process</source>
        <translation>Tijdens het omzetten is er geen videovoorbeeld</translation>
    </message>
    <message>
        <source>Video Recording Aborted</source>
        <translation>Video-opname afgebroken</translation>
    </message>
    <message>
        <source>Video Recording Completed</source>
        <translation>Video-opname voltooid</translation>
    </message>
    <message>
        <source>Video Recording in Progress</source>
        <translation>Video-opname bezig</translation>
    </message>
    <message>
        <source>Video Resolution Exceeds Maximum 32bit Memory Size</source>
        <translation>De videoresolutie overschrijdt de 32-bits geheugengrens</translation>
    </message>
    <message>
        <source>Video Resolution Exceeds Maximum 32bit System Memory Size</source>
        <translation>De videoresolutie overschrijdt de 32-bits systeemgeheugengrens</translation>
    </message>
    <message>
        <source>Video Resolution Not Supported</source>
        <translation>Videoresolutie wordt niet ondersteund</translation>
    </message>
    <message>
        <source>Video Save Path Not Registered. Proceed with Recording? File will be Stored in Application Folder</source>
        <translation>Geen opslagpad voor de video vastgelegd. Toch opnemen? Het bestand komt in de programmamap</translation>
    </message>
    <message>
        <source>Video Transcoding Completed</source>
        <translation>Video omgezet</translation>
    </message>
    <message>
        <source>Video Transcoding Failed</source>
        <translation>Omzetten van de video mislukt</translation>
    </message>
    <message>
        <source>Video Transcoding Started</source>
        <translation>Omzetten van de video gestart</translation>
    </message>
    <message>
        <source>Video is Interlaced</source>
        <translation>De video is geïnterlinieerd</translation>
    </message>
    <message>
        <source>Nothing to undo yet: press Apply on this tab first</source>
        <translation>Nog niets om ongedaan te maken: druk eerst op Toepassen op dit tabblad</translation>
    </message>
    <message>
        <source>Press Grab Texture first, with the laser switched off</source>
        <translation>Druk eerst op Textuur Vastleggen, met de laser uit</translation>
    </message>
    <message>
        <source>Press Reset to start a scan session first</source>
        <translation>Druk eerst op Reset om een scansessie te beginnen</translation>
    </message>
    <message>
        <source>Press Start Scan first</source>
        <translation>Druk eerst op Scan Starten</translation>
    </message>
    <message>
        <source>Set the three marker lines on the Configure page first</source>
        <translation>Stel eerst de drie markerlijnen in op de pagina Configureren</translation>
    </message>
    <message>
        <source>The camera offers no exposure control</source>
        <translation>De camera heeft geen belichtingsregeling</translation>
    </message>
    <message>
        <source>The camera offers no gain control</source>
        <translation>De camera heeft geen versterkingsregeling</translation>
    </message>
    <message>
        <source>The camera's own settings windows are not available on this system</source>
        <translation>De eigen instellingsvensters van de camera zijn op dit systeem niet beschikbaar</translation>
    </message>
    <message>
        <source>Turn the video on, press Reset on the Scan page or open a scan first</source>
        <translation>Zet eerst de video aan, druk op Reset op de pagina Scan of open een scan</translation>
    </message>
    <message>
        <source>The Edited Model Has Not Been Saved. Save It Before Closing?</source>
        <translation>Het bewerkte model is niet opgeslagen. Eerst opslaan en dan sluiten?</translation>
    </message>
    <message>
        <source>The Finished Scan Has Not Been Saved. Save It Before Closing?</source>
        <translation>De voltooide scan is niet opgeslagen. Eerst opslaan en dan sluiten?</translation>
    </message>
    <message>
        <source>The Edited Model Has Not Been Saved. Save It Before Opening Another File?</source>
        <translation>Het bewerkte model is niet opgeslagen. Eerst opslaan en dan een ander bestand openen?</translation>
    </message>
    <message>
        <source>The Finished Scan Has Not Been Saved. Save It Before Opening Another File?</source>
        <translation>De voltooide scan is niet opgeslagen. Eerst opslaan en dan een ander bestand openen?</translation>
    </message>
    <message>
        <source>Close ORVAN 3D Scanner, ALPHA Version?</source>
        <translation>ORVAN 3D Scanner, ALPHA-versie sluiten?</translation>
    </message>
    <message>
        <source>Important Note: ALPHA Version. This Product is in a Development Phase. No Warranty of any kind. Please Check for Updates and Website Regularly</source>
        <translation>Belangrijk: ALPHA-versie. Dit product is nog in ontwikkeling. Er wordt geen enkele garantie gegeven. Zoek geregeld naar updates en kijk geregeld op de website</translation>
    </message>
    <message>
        <source>Closing Application Generated Runtime Errors</source>
        <translation>Bij het sluiten van het programma zijn fouten opgetreden</translation>
    </message>
    <message>
        <source>Diagnostics Panel Could Not Be Opened</source>
        <translation>Het diagnosevenster kon niet worden geopend</translation>
    </message>
    <message>
        <source>Update Check Could Not Be Started</source>
        <translation>Het zoeken naar updates kon niet worden gestart</translation>
    </message>
    <message>
        <source>OpenGL Context Created</source>
        <translation>OpenGL-context aangemaakt</translation>
    </message>
    <message>
        <source>Starting OpenGL Context Creation</source>
        <translation>OpenGL-context wordt aangemaakt</translation>
    </message>
    <message>
        <source>Texture Grab Stack Frame %1</source>
        <translation>Textuur vastleggen, stapelframe %1</translation>
    </message>
    <message>
        <source>Texture Saved to:%1</source>
        <translation>Textuur opgeslagen in:%1</translation>
    </message>
    <message>
        <source>Saved BMP Texture File to: %1</source>
        <translation>BMP-textuurbestand opgeslagen in: %1</translation>
    </message>
    <message>
        <source>Alert Sound Not Played: %1</source>
        <translation>Waarschuwingsgeluid niet afgespeeld: %1</translation>
    </message>
    <message>
        <source>Processing Scan Frame: %1</source>
        <translation>Scanframe wordt verwerkt: %1</translation>
    </message>
    <message>
        <source>Processing Sample Frame %1</source>
        <translation>Proefframe %1 wordt verwerkt</translation>
    </message>
    <message>
        <source>Video Size %1 x %2</source>
        <translation>Video %1 x %2</translation>
    </message>
    <message>
        <source>Video Size %1x%2</source>
        <translation>Video %1x%2</translation>
    </message>
    <message>
        <source>Video Resolution Not Supported: %1</source>
        <translation>Videoresolutie wordt niet ondersteund: %1</translation>
    </message>
    <message>
        <source>Recording Video:  Frame Count %1  Dropped Frames %2</source>
        <translation>Video-opname:  aantal frames %1  verloren frames %2</translation>
    </message>
    <message>
        <source>Video Transcoding in Progress %1% Completed</source>
        <translation>Video wordt omgezet, %1% voltooid</translation>
    </message>
    <message>
        <source>Data Verification in Progress, %1% Completed</source>
        <translation>Gegevens worden gecontroleerd, %1% voltooid</translation>
    </message>
    <message>
        <source>Frame %1 of %2</source>
        <translation>Frame %1 van %2</translation>
    </message>
    <message>
        <source>Saving %1 File to: %2</source>
        <translation>%1-bestand wordt opgeslagen in: %2</translation>
    </message>
    <message>
        <source>Saved %1 File to: %2</source>
        <translation>%1-bestand opgeslagen in: %2</translation>
    </message>
    <message>
        <source>Not Saved: %1</source>
        <translation>Niet opgeslagen: %1</translation>
    </message>
    <message>
        <source>OSC File Version Not Supported: %1</source>
        <translation>Versie van het OSC-bestand wordt niet ondersteund: %1</translation>
    </message>
    <message>
        <source>OMD File Version Not Supported: %1</source>
        <translation>Versie van het OMD-bestand wordt niet ondersteund: %1</translation>
    </message>
    <message>
        <source>Saving of OSC file Failed: %1</source>
        <translation>Opslaan van het OSC-bestand mislukt: %1</translation>
    </message>
    <message>
        <source>Opening of OSC file Failed: %1</source>
        <translation>Openen van het OSC-bestand mislukt: %1</translation>
    </message>
    <message>
        <source>Saving of OMD file Failed: %1</source>
        <translation>Opslaan van het OMD-bestand mislukt: %1</translation>
    </message>
    <message>
        <source>Opening of OMD file Failed: %1</source>
        <translation>Openen van het OMD-bestand mislukt: %1</translation>
    </message>
    <message>
        <source>Could Not Load General Settings File: %1</source>
        <translation>Het bestand met algemene instellingen kon niet worden geladen: %1</translation>
    </message>
    <message>
        <source>Could Not Save General Settings File: %1</source>
        <translation>Het bestand met algemene instellingen kon niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Nothing read: "%1" does not end with .omd or .OMD</source>
        <translation>Niets gelezen: "%1" eindigt niet op .omd of .OMD</translation>
    </message>
    <message>
        <source>"%1" Not Opened: only .osc or .OSC scan files and .omd or .OMD model files can be opened</source>
        <translation>"%1" niet geopend: alleen scanbestanden (.osc of .OSC) en modelbestanden (.omd of .OMD) kunnen worden geopend</translation>
    </message>
    <message>
        <source>Not Exported: choose one of .obj .stl .dxf .wrl .xyz .raw .ply .dae .rib (lower case) for %1</source>
        <translation>Niet geëxporteerd: kies een van .obj .stl .dxf .wrl .xyz .raw .ply .dae .rib (kleine letters) voor %1</translation>
    </message>
    <message>
        <source>Invalid marker configuration file %1</source>
        <translation>Ongeldig markerconfiguratiebestand %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fout: %1</translation>
    </message>
    <message>
        <source>File Format %1 Not Supported</source>
        <translation>Bestandsindeling %1 wordt niet ondersteund</translation>
    </message>
    <message>
        <source>No Program Could Open This Address. Please Open It in Your Web Browser: %1</source>
        <translation>Geen programma kon dit adres openen. Open het zelf in uw webbrowser: %1</translation>
    </message>
    <message>
        <source>User Guide Opened: %1</source>
        <translation>Gebruikershandleiding geopend: %1</translation>
    </message>
    <message>
        <source>The User Guide Could Not Be Opened. Please Open It by Hand: %1</source>
        <translation>De gebruikershandleiding kon niet worden geopend. Open haar zelf: %1</translation>
    </message>
    <message>
        <source>%1 Uninstall of Utility Components Failed</source>
        <translation>%1: verwijderen van de hulponderdelen mislukt</translation>
    </message>
    <message>
        <source>%1 Is Not a Number</source>
        <translation>%1 is geen getal</translation>
    </message>
    <message>
        <source>%1 Found</source>
        <translation>%1 gevonden</translation>
    </message>
    <message>
        <source>%1 Lost</source>
        <translation>%1 verloren</translation>
    </message>
    <message>
        <source>Creating MTL File</source>
        <translation>MTL-bestand wordt gemaakt</translation>
    </message>
    <message>
        <source>Patch Distance Limit</source>
        <translation>Grens van de lapafstand</translation>
    </message>
    <message>
        <source>Patching Data</source>
        <translation>Gaten worden gedicht</translation>
    </message>
    <message>
        <source>Unpatching Data</source>
        <translation>Dichtingen worden verwijderd</translation>
    </message>
    <message>
        <source>Rendering Model Surface</source>
        <translation>Modeloppervlak wordt getekend</translation>
    </message>
    <message>
        <source>Setting Polyhex Normals</source>
        <translation>Normalen worden bepaald</translation>
    </message>
    <message>
        <source>Smoothing Data</source>
        <translation>Gegevens worden gladgemaakt</translation>
    </message>
    <message>
        <source>Triangulating Data</source>
        <translation>Gegevens worden in driehoeken verdeeld</translation>
    </message>
    <message>
        <source>XYZ File Export Failed</source>
        <translation>Exporteren van het XYZ-bestand mislukt</translation>
    </message>
    <message>
        <source>XYZ RGB File Export Failed</source>
        <translation>Exporteren van het XYZ RGB-bestand mislukt</translation>
    </message>
    <message>
        <source>Export Progress %1</source>
        <translation>Voortgang export %1</translation>
    </message>
    <message>
        <source>%1 Export Header</source>
        <translation>%1-export: kop</translation>
    </message>
    <message>
        <source>%1 Export Vertices</source>
        <translation>%1-export: hoekpunten</translation>
    </message>
    <message>
        <source>%1 Export Indices</source>
        <translation>%1-export: indices</translation>
    </message>
    <message>
        <source>%1 Export Normals</source>
        <translation>%1-export: normalen</translation>
    </message>
    <message>
        <source>%1 Export Texture</source>
        <translation>%1-export: textuur</translation>
    </message>
    <message>
        <source>%1 Export Points</source>
        <translation>%1-export: punten</translation>
    </message>
    <message>
        <source>%1 File Export Completed</source>
        <translation>%1-bestand geëxporteerd</translation>
    </message>
    <message>
        <source>%1 Export Completed</source>
        <translation>%1-export voltooid</translation>
    </message>
    <message>
        <source>%1 File Save Progress</source>
        <translation>Voortgang opslaan %1-bestand</translation>
    </message>
    <message>
        <source>%1 File Loading Progress</source>
        <translation>Voortgang laden %1-bestand</translation>
    </message>
</context>
</TS>
