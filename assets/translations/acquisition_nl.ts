<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>orvan::CameraPage</name>
    <message>
        <source> Video </source>
        <translation> Video </translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolutie</translation>
    </message>
    <message>
        <source>Video Input</source>
        <translation>Video-ingang</translation>
    </message>
    <message>
        <source>Std. Controls</source>
        <translation>Std. instellingen</translation>
    </message>
    <message>
        <source>Adv. Controls</source>
        <translation>Geav. instellingen</translation>
    </message>
    <message>
        <source>Video On</source>
        <translation>Video aan</translation>
    </message>
    <message>
        <source>Video Off</source>
        <translation>Video uit</translation>
    </message>
    <message>
        <source>Deinterlace</source>
        <translation>Deïnterliniëren</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Beeld</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Beeldsnelheid</translation>
    </message>
    <message>
        <source> Record </source>
        <translation> Opnemen </translation>
    </message>
    <message>
        <source>Set File Name</source>
        <translation>Bestandsnaam kiezen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Opnemen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Include Adjustments</source>
        <translation>Met aanpassingen</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>FFV1 (lossless)</source>
        <translation>FFV1 (verliesvrij)</translation>
    </message>
    <message>
        <source>MJPEG</source>
        <translation>MJPEG</translation>
    </message>
    <message>
        <source>Adjust Video</source>
        <translation>Video aanpassen</translation>
    </message>
    <message>
        <source>Flip Horz.</source>
        <translation>Horz. spiegelen</translation>
    </message>
    <message>
        <source>Flip Vert.</source>
        <translation>Vert. spiegelen</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Omkeren</translation>
    </message>
    <message>
        <source>BW</source>
        <translation>ZW</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Voorinstelling</translation>
    </message>
    <message>
        <source>Load 1</source>
        <translation>Laden 1</translation>
    </message>
    <message>
        <source>Load 2</source>
        <translation>Laden 2</translation>
    </message>
    <message>
        <source>The camera to use; Synthetic Scanner needs none</source>
        <translation>De camera die gebruikt wordt; Synthetic Scanner heeft er geen nodig</translation>
    </message>
    <message>
        <source>The camera's picture size; 640 x 480 or more gives the best scans</source>
        <translation>De beeldgrootte van de camera; 640 x 480 of meer geeft de beste scans</translation>
    </message>
    <message>
        <source>The camera's input, where it has several</source>
        <translation>De ingang van de camera, als die er meer heeft</translation>
    </message>
    <message>
        <source>The camera's own settings window</source>
        <translation>Het eigen instellingenvenster van de camera</translation>
    </message>
    <message>
        <source>The camera's own advanced settings window</source>
        <translation>Het eigen venster met geavanceerde instellingen van de camera</translation>
    </message>
    <message>
        <source>Turn the chosen camera on or off</source>
        <translation>De gekozen camera aan- of uitzetten</translation>
    </message>
    <message>
        <source>Join the two half pictures of an interlaced camera into one</source>
        <translation>De twee halfbeelden van een geïnterlinieerde camera samenvoegen tot één beeld</translation>
    </message>
    <message>
        <source>Choose the video file to record into</source>
        <translation>Het videobestand kiezen waarin opgenomen wordt</translation>
    </message>
    <message>
        <source>Record the camera's video, or stop recording</source>
        <translation>De video van de camera opnemen, of de opname stoppen</translation>
    </message>
    <message>
        <source>Record the video as adjusted below (brightness, flips) instead of as the camera gives it</source>
        <translation>De video opnemen zoals hieronder aangepast (helderheid, spiegelen) in plaats van zoals de camera hem geeft</translation>
    </message>
    <message>
        <source>FFV1 keeps every pixel; MJPEG makes smaller files</source>
        <translation>FFV1 behoudt elke pixel; MJPEG maakt kleinere bestanden</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helderheid</translation>
    </message>
    <message>
        <source>Make the video lighter or darker</source>
        <translation>De video lichter of donkerder maken</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Spread or narrow the video's tones</source>
        <translation>De tinten van de video verder uit elkaar of dichter bij elkaar leggen</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichting</translation>
    </message>
    <message>
        <source>The camera's exposure time</source>
        <translation>De belichtingstijd van de camera</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Versterking</translation>
    </message>
    <message>
        <source>The camera's amplification</source>
        <translation>De versterking van de camera</translation>
    </message>
    <message>
        <source>Mirror the video left to right</source>
        <translation>De video links-rechts spiegelen</translation>
    </message>
    <message>
        <source>Turn the video upside down</source>
        <translation>De video ondersteboven zetten</translation>
    </message>
    <message>
        <source>Show the video as a negative</source>
        <translation>De video als negatief tonen</translation>
    </message>
    <message>
        <source>Show the video in black and white</source>
        <translation>De video in zwart-wit tonen</translation>
    </message>
    <message>
        <source>Show the brightness histogram over the video</source>
        <translation>Het helderheidshistogram over de video tonen</translation>
    </message>
    <message>
        <source>Save these adjustments as preset 1 or 2, or reset them all</source>
        <translation>Deze aanpassingen bewaren als voorinstelling 1 of 2, of ze allemaal herstellen</translation>
    </message>
    <message>
        <source>Apply the adjustments saved as preset 1</source>
        <translation>De als voorinstelling 1 bewaarde aanpassingen toepassen</translation>
    </message>
    <message>
        <source>Apply the adjustments saved as preset 2</source>
        <translation>De als voorinstelling 2 bewaarde aanpassingen toepassen</translation>
    </message>
    <message>
        <source>Save 1</source>
        <translation>Bewaren 1</translation>
    </message>
    <message>
        <source>Save 2</source>
        <translation>Bewaren 2</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Alles herstellen</translation>
    </message>
    <message>
        <source>Histogram Requires Higher Video Resolution Setting</source>
        <translation>Het histogram vraagt een hogere videoresolutie</translation>
    </message>
    <message>
        <source>The camera offers no exposure control</source>
        <translation>De camera biedt geen regeling van de belichting</translation>
    </message>
    <message>
        <source>The camera offers no gain control</source>
        <translation>De camera biedt geen regeling van de versterking</translation>
    </message>
    <message>
        <source>The camera's own settings windows are not available on this system</source>
        <translation>De eigen instellingenvensters van de camera zijn op dit systeem niet beschikbaar</translation>
    </message>
</context>
<context>
    <name>orvan::ConfigurePage</name>
    <message>
        <source>Set Line Markers</source>
        <translation>Lijnmarkeringen instellen</translation>
    </message>
    <message>
        <source>External Control</source>
        <translation>Externe besturing</translation>
    </message>
    <message>
        <source>Markers</source>
        <translation>Markeringen</translation>
    </message>
    <message>
        <source>Using Calibrator</source>
        <translation>Met kalibrator</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Instellingen opslaan</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Instellingen laden</translation>
    </message>
    <message>
        <source>Use Previous</source>
        <translation>Vorige gebruiken</translation>
    </message>
    <message>
        <source>Save Marker Configuration File</source>
        <translation>Markeringsbestand opslaan</translation>
    </message>
    <message>
        <source>Open Marker Configuration File</source>
        <translation>Markeringsbestand openen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Sweep Direction</source>
        <translation>Veegrichting</translation>
    </message>
    <message>
        <source>Scan Angle Margin</source>
        <translation>Scanhoekmarge</translation>
    </message>
    <message>
        <source>Scan Mode</source>
        <translation>Scanmodus</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Select Area</source>
        <translation>Gebied kiezen</translation>
    </message>
    <message>
        <source>Unselect Area</source>
        <translation>Gebied vrijgeven</translation>
    </message>
    <message>
        <source>Marker Left</source>
        <translation>Markering links</translation>
    </message>
    <message>
        <source>Marker Middle</source>
        <translation>Markering midden</translation>
    </message>
    <message>
        <source>Marker Right</source>
        <translation>Markering rechts</translation>
    </message>
    <message>
        <source>Marker Top</source>
        <translation>Markering boven</translation>
    </message>
    <message>
        <source>Marker Bottom</source>
        <translation>Markering onder</translation>
    </message>
    <message>
        <source>Marker Left Set</source>
        <translation>Markering links gezet</translation>
    </message>
    <message>
        <source>Marker Middle Set</source>
        <translation>Markering midden gezet</translation>
    </message>
    <message>
        <source>Marker Right Set</source>
        <translation>Markering rechts gezet</translation>
    </message>
    <message>
        <source>Marker Top Set</source>
        <translation>Markering boven gezet</translation>
    </message>
    <message>
        <source>Marker Bottom Set</source>
        <translation>Markering onder gezet</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>Sync to Scan Start</source>
        <translation>Synchroon met scanstart</translation>
    </message>
    <message>
        <source>Use Both Motors</source>
        <translation>Beide motoren gebruiken</translation>
    </message>
    <message>
        <source>Marker Pre Scan</source>
        <translation>Markering voorscan</translation>
    </message>
    <message>
        <source>Use Pre Scan</source>
        <translation>Voorscan gebruiken</translation>
    </message>
    <message>
        <source>Simulated Device</source>
        <translation>Gesimuleerd apparaat</translation>
    </message>
    <message>
        <source>Drive a motor in memory instead of the USB device</source>
        <translation>Een motor in het geheugen aansturen in plaats van het USB-apparaat</translation>
    </message>
    <message>
        <source>The three marker lines, the sweep and how the laser line is found</source>
        <translation>De drie markeringslijnen, de veegbeweging en hoe de laserlijn gevonden wordt</translation>
    </message>
    <message>
        <source>The sweep motor</source>
        <translation>De veegmotor</translation>
    </message>
    <message>
        <source>Depth of point A (the first point picked) of the first marker line</source>
        <translation>Diepte van punt A (het eerst gekozen punt) van de eerste markeringslijn</translation>
    </message>
    <message>
        <source>Depth of point B (the second point picked) of the first marker line</source>
        <translation>Diepte van punt B (het tweede gekozen punt) van de eerste markeringslijn</translation>
    </message>
    <message>
        <source>Depth of point A (the first point picked) of the middle marker line</source>
        <translation>Diepte van punt A (het eerst gekozen punt) van de middelste markeringslijn</translation>
    </message>
    <message>
        <source>Depth of point B (the second point picked) of the middle marker line</source>
        <translation>Diepte van punt B (het tweede gekozen punt) van de middelste markeringslijn</translation>
    </message>
    <message>
        <source>Depth of point A (the first point picked) of the last marker line</source>
        <translation>Diepte van punt A (het eerst gekozen punt) van de laatste markeringslijn</translation>
    </message>
    <message>
        <source>Depth of point B (the second point picked) of the last marker line</source>
        <translation>Diepte van punt B (het tweede gekozen punt) van de laatste markeringslijn</translation>
    </message>
    <message>
        <source>Take the line picked on the video (Alt + click at both ends) as this marker, with the depths of its two Z edits</source>
        <translation>De op de video gekozen lijn (Alt + klik op beide uiteinden) als deze markering nemen, met de diepten uit de twee Z-velden</translation>
    </message>
    <message>
        <source>Depths from the calibration corner: 0 for the outer markers, half their distance for the middle one</source>
        <translation>Diepten uit de kalibratiehoek: 0 voor de buitenste markeringen, de halve afstand ertussen voor de middelste</translation>
    </message>
    <message>
        <source>Save the three marker lines in a marker configuration file (.mcf)</source>
        <translation>De drie markeringslijnen opslaan in een markeringsbestand (.mcf)</translation>
    </message>
    <message>
        <source>Load the three marker lines from a marker configuration file (.mcf)</source>
        <translation>De drie markeringslijnen laden uit een markeringsbestand (.mcf)</translation>
    </message>
    <message>
        <source>Load the marker lines used last time (the video must be on)</source>
        <translation>De laatst gebruikte markeringslijnen laden (de video moet aan staan)</translation>
    </message>
    <message>
        <source>Vertical: an upright laser line that sweeps sideways; Horizontal: a level line that sweeps up or down</source>
        <translation>Verticaal: een staande laserlijn die zijwaarts veegt; Horizontaal: een liggende lijn die op of neer veegt</translation>
    </message>
    <message>
        <source>How wide a band of laser angles each grid cell takes in</source>
        <translation>Hoe breed de band van laserhoeken is die elke rastercel opneemt</translation>
    </message>
    <message>
        <source>Pre Scan fills the grid; Main Scan adds to a grid already filled</source>
        <translation>Voorscan vult het raster; Hoofdscan vult een al gevuld raster aan</translation>
    </message>
    <message>
        <source>The colour of your line laser, for the Laser Colour and Laser Minus Texture finders</source>
        <translation>De kleur van uw lijnlaser, voor de zoekers Laserkleur en Laser min textuur</translation>
    </message>
    <message>
        <source>Isolations Level</source>
        <translation>Isolatieniveau</translation>
    </message>
    <message>
        <source>Video Noise Filter Cut Off: how strong a pixel must be to count as laser</source>
        <translation>Afkapgrens van het videoruisfilter: hoe sterk een pixel moet zijn om als laser te tellen</translation>
    </message>
    <message>
        <source>Find the isolation level from the video, with the laser line on the background</source>
        <translation>Het isolatieniveau uit de video bepalen, met de laserlijn op de achtergrond</translation>
    </message>
    <message>
        <source>How the laser line is found in each frame: Brightness in a dark room, Laser Colour or Laser Minus Texture in a lit room</source>
        <translation>Hoe de laserlijn in elk beeld gevonden wordt: Helderheid in een donkere kamer, Laserkleur of Laser min textuur in een verlichte kamer</translation>
    </message>
    <message>
        <source>Frame Grab Rate</source>
        <translation>Beeldopnamesnelheid</translation>
    </message>
    <message>
        <source>How many of the video's frames are analysed: 10 takes every frame</source>
        <translation>Hoeveel beelden van de video geanalyseerd worden: 10 neemt elk beeld</translation>
    </message>
    <message>
        <source>Scan only a region: press, then drag a rectangle on the video; press again to scan the whole frame</source>
        <translation>Alleen een gebied scannen: klik hier en sleep dan een rechthoek op de video; klik opnieuw om het hele beeld te scannen</translation>
    </message>
    <message>
        <source>Select Interface</source>
        <translation>Interface kiezen</translation>
    </message>
    <message>
        <source>The device that drives the motor</source>
        <translation>Het apparaat dat de motor aanstuurt</translation>
    </message>
    <message>
        <source>Look for the USB motor device</source>
        <translation>Het USB-motorapparaat zoeken</translation>
    </message>
    <message>
        <source>Step Rate</source>
        <translation>Stapsnelheid</translation>
    </message>
    <message>
        <source>How fast the motor steps</source>
        <translation>Hoe snel de motor stapt</translation>
    </message>
    <message>
        <source>Train Size</source>
        <translation>Stappenreeks</translation>
    </message>
    <message>
        <source>How many steps the motor makes at a time</source>
        <translation>Hoeveel stappen de motor per keer zet</translation>
    </message>
    <message>
        <source>Settle Time</source>
        <translation>Rusttijd</translation>
    </message>
    <message>
        <source>How long the motor rests after a step before the frame is taken</source>
        <translation>Hoe lang de motor na een stap stilstaat voordat het beeld genomen wordt</translation>
    </message>
    <message>
        <source>Turn the motor the other way</source>
        <translation>De motor de andere kant op laten draaien</translation>
    </message>
    <message>
        <source>Run or stop the motor</source>
        <translation>De motor laten lopen of stoppen</translation>
    </message>
    <message>
        <source>Take the motor's position as the sweep's start</source>
        <translation>De stand van de motor als begin van de veegbeweging nemen</translation>
    </message>
    <message>
        <source>Take the motor's position as the sweep's end</source>
        <translation>De stand van de motor als einde van de veegbeweging nemen</translation>
    </message>
    <message>
        <source>Control Mode</source>
        <translation>Besturingswijze</translation>
    </message>
    <message>
        <source>Continous Run moves without stopping; Step Wise stops for every frame</source>
        <translation>Doorlopend beweegt zonder te stoppen; Stapsgewijs stopt voor elk beeld</translation>
    </message>
    <message>
        <source>Start the motor with Start Scan</source>
        <translation>De motor starten met Scan starten</translation>
    </message>
    <message>
        <source>Drive both motor outputs together</source>
        <translation>Beide motoruitgangen samen aansturen</translation>
    </message>
    <message>
        <source>Sweep over the marker lines before the scan</source>
        <translation>Voor de scan over de markeringslijnen vegen</translation>
    </message>
    <message>
        <source>Start from the pre scan's sweep</source>
        <translation>Beginnen bij de veegbeweging van de voorscan</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticaal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontaal</translation>
    </message>
    <message>
        <source>Wide Band</source>
        <translation>Brede band</translation>
    </message>
    <message>
        <source>Mid Band</source>
        <translation>Middenband</translation>
    </message>
    <message>
        <source>Narrow Band</source>
        <translation>Smalle band</translation>
    </message>
    <message>
        <source>Pre Scan</source>
        <translation>Voorscan</translation>
    </message>
    <message>
        <source>Main Scan</source>
        <translation>Hoofdscan</translation>
    </message>
    <message>
        <source>Line Finder</source>
        <translation>Lijnzoeker</translation>
    </message>
    <message>
        <source>Laser Colour</source>
        <translation>Laserkleur</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helderheid</translation>
    </message>
    <message>
        <source>Laser Minus Texture</source>
        <translation>Laser min textuur</translation>
    </message>
    <message>
        <source>Dark room, dark object: the brightest pixels of each column</source>
        <translation>Donkere kamer, donker voorwerp: de helderste pixels van elke kolom</translation>
    </message>
    <message>
        <source>Lit room: the laser's colour against the other two, so white and grey surfaces score nothing</source>
        <translation>Verlichte kamer: de kleur van de laser tegen de andere twee, zodat witte en grijze vlakken niets opleveren</translation>
    </message>
    <message>
        <source>Lit room, printed or coloured surfaces: the frame minus the texture grabbed with the laser off</source>
        <translation>Verlichte kamer, bedrukte of gekleurde vlakken: het beeld min de textuur die met de laser uit is vastgelegd</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rood</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Groen</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blauw</translation>
    </message>
    <message>
        <source>A red line laser</source>
        <translation>Een rode lijnlaser</translation>
    </message>
    <message>
        <source>A green line laser</source>
        <translation>Een groene lijnlaser</translation>
    </message>
    <message>
        <source>A blue line laser</source>
        <translation>Een blauwe lijnlaser</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Kiezen</translation>
    </message>
    <message>
        <source>USB Interface</source>
        <translation>USB-interface</translation>
    </message>
    <message>
        <source>Continous Run</source>
        <translation>Doorlopend</translation>
    </message>
    <message>
        <source>Step Wise</source>
        <translation>Stapsgewijs</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Found </source>
        <translation>Gevonden </translation>
    </message>
    <message>
        <source>Not Found </source>
        <translation>Niet gevonden </translation>
    </message>
    <message>
        <source>Step Train Size</source>
        <translation>Stappenreeks</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richting</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stepping</source>
        <translation>Stappen</translation>
    </message>
    <message>
        <source>Start Position</source>
        <translation>Beginstand</translation>
    </message>
    <message>
        <source>Stop Position</source>
        <translation>Eindstand</translation>
    </message>
    <message>
        <source>Start Set</source>
        <translation>Begin gezet</translation>
    </message>
    <message>
        <source>Stop Set</source>
        <translation>Einde gezet</translation>
    </message>
</context>
<context>
    <name>orvan::PlayerPage</name>
    <message>
        <source> Player </source>
        <translation> Speler </translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Afspelen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langzaam</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normaal</translation>
    </message>
    <message>
        <source>Deinterlace</source>
        <translation>Deïnterliniëren</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Beeld</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Beeldsnelheid</translation>
    </message>
    <message>
        <source> Transcode Video </source>
        <translation> Video omzetten </translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Start Frame</source>
        <translation>Beginbeeld</translation>
    </message>
    <message>
        <source>Stop Frame</source>
        <translation>Eindbeeld</translation>
    </message>
    <message>
        <source>Codec List</source>
        <translation>Codeclijst</translation>
    </message>
    <message>
        <source>Use Codec</source>
        <translation>Codec gebruiken</translation>
    </message>
    <message>
        <source>Transcode</source>
        <translation>Omzetten</translation>
    </message>
    <message>
        <source>Open a video file or a folder of frames to play or scan</source>
        <translation>Een videobestand of een map met beelden openen om af te spelen of te scannen</translation>
    </message>
    <message>
        <source>Play or pause the open video file</source>
        <translation>Het geopende videobestand afspelen of pauzeren</translation>
    </message>
    <message>
        <source>Stop playing and close the video file</source>
        <translation>Stoppen met afspelen en het videobestand sluiten</translation>
    </message>
    <message>
        <source>Play slowly, or at normal speed again</source>
        <translation>Langzaam afspelen, of weer op normale snelheid</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Positie</translation>
    </message>
    <message>
        <source>The frame shown; a file scan starts from here</source>
        <translation>Het getoonde beeld; een bestandsscan begint hier</translation>
    </message>
    <message>
        <source>Join the two half pictures of an interlaced video into one</source>
        <translation>De twee halfbeelden van een geïnterlinieerde video samenvoegen tot één beeld</translation>
    </message>
    <message>
        <source>Choose the codec of the transcoded file</source>
        <translation>De codec van het omgezette bestand kiezen</translation>
    </message>
    <message>
        <source>Transcode the whole file again</source>
        <translation>Weer het hele bestand omzetten</translation>
    </message>
    <message>
        <source>Take the frame shown as the first one to transcode</source>
        <translation>Het getoonde beeld als eerste om te zetten beeld nemen</translation>
    </message>
    <message>
        <source>Take the frame shown as the last one to transcode</source>
        <translation>Het getoonde beeld als laatste om te zetten beeld nemen</translation>
    </message>
    <message>
        <source>The codecs the transcoded file can use</source>
        <translation>De codecs die het omgezette bestand kan gebruiken</translation>
    </message>
    <message>
        <source>Transcode with the codec chosen in the list</source>
        <translation>Omzetten met de in de lijst gekozen codec</translation>
    </message>
    <message>
        <source>Transcode Progress</source>
        <translation>Voortgang van het omzetten</translation>
    </message>
    <message>
        <source>How far the transcoding has come</source>
        <translation>Hoe ver het omzetten gevorderd is</translation>
    </message>
    <message>
        <source>Write the frames from start to stop into a new video file</source>
        <translation>De beelden van begin tot eind in een nieuw videobestand schrijven</translation>
    </message>
    <message>
        <source>Transcoding Completed</source>
        <translation>Omzetten voltooid</translation>
    </message>
</context>
<context>
    <name>orvan::ScanSessionPage</name>
    <message>
        <source>Reset</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Grab Texture</source>
        <translation>Textuur vastleggen</translation>
    </message>
    <message>
        <source>Start Scan</source>
        <translation>Scan starten</translation>
    </message>
    <message>
        <source>Pause Scan</source>
        <translation>Scan pauzeren</translation>
    </message>
    <message>
        <source>Resume Scan</source>
        <translation>Scan hervatten</translation>
    </message>
    <message>
        <source>Finish Scan</source>
        <translation>Scan afronden</translation>
    </message>
    <message>
        <source>Stack Frames</source>
        <translation>Beelden stapelen</translation>
    </message>
    <message>
        <source>Start a new scan session with the markers' depths: the grid is emptied</source>
        <translation>Een nieuwe scansessie beginnen met de diepten van de markeringen: het raster wordt leeggemaakt</translation>
    </message>
    <message>
        <source>Take the colour picture of the object with the laser switched off; the arrow opens Stack Frames</source>
        <translation>De kleurenfoto van het voorwerp maken met de laser uit; de pijl opent Beelden stapelen</translation>
    </message>
    <message>
        <source>Start, pause or resume the scan while the laser sweeps</source>
        <translation>De scan starten, pauzeren of hervatten terwijl de laser veegt</translation>
    </message>
    <message>
        <source>End the scan and build the surface</source>
        <translation>De scan beëindigen en het oppervlak opbouwen</translation>
    </message>
    <message>
        <source>Blend the next texture grab half and half with the last one</source>
        <translation>De volgende textuuropname half om half mengen met de vorige</translation>
    </message>
    <message>
        <source>Set the three marker lines on the Configure page first</source>
        <translation>Zet eerst de drie markeringslijnen op de pagina Configureren</translation>
    </message>
    <message>
        <source>Press Reset to start a scan session first</source>
        <translation>Druk eerst op Herstellen om een scansessie te beginnen</translation>
    </message>
    <message>
        <source>Press Grab Texture first, with the laser switched off</source>
        <translation>Druk eerst op Textuur vastleggen, met de laser uit</translation>
    </message>
    <message>
        <source>Press Start Scan first</source>
        <translation>Druk eerst op Scan starten</translation>
    </message>
</context>
</TS>
