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
</context>
</TS>
