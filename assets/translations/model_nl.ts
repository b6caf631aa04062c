<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
    <context>
        <name>orvan::FormatPage</name>
        <message>
            <source>View</source>
            <translation>Weergave</translation>
        </message>
        <message>
            <source>Render</source>
            <translation>Weergeven</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Uitvoer</translation>
        </message>
        <message>
            <source>Point Size</source>
            <translation>Puntgrootte</translation>
        </message>
        <message>
            <source>Wire Frame</source>
            <translation>Draadmodel</translation>
        </message>
        <message>
            <source>Reset View</source>
            <translation>Beeld herstellen</translation>
        </message>
        <message>
            <source>Colors</source>
            <translation>Kleuren</translation>
        </message>
        <message>
            <source>Select Entity</source>
            <translation>Onderdeel kiezen</translation>
        </message>
        <message>
            <source>Preset</source>
            <translation>Voorinstelling</translation>
        </message>
        <message>
            <source>Flip Gradient</source>
            <translation>Verloop omkeren</translation>
        </message>
        <message>
            <source>Hide Gradient</source>
            <translation>Verloop verbergen</translation>
        </message>
        <message>
            <source>Select Background Image</source>
            <translation>Achtergrondafbeelding kiezen</translation>
        </message>
    </context>
    <context>
        <name>orvan::AdjustPage</name>
        <message>
            <source>Patch</source>
            <translation>Herstel</translation>
        </message>
        <message>
            <source>Smooth</source>
            <translation>Effenen</translation>
        </message>
        <message>
            <source>Soften</source>
            <translation>Verzachten</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>Bewerken</translation>
        </message>
        <message>
            <source>Texture</source>
            <translation>Textuur</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Toepassen</translation>
        </message>
        <message>
            <source>Undo</source>
            <translation>Ongedaan maken</translation>
        </message>
        <message>
            <source>Auto Patch</source>
            <translation>Automatisch herstellen</translation>
        </message>
        <message>
            <source>Patch Distance Limit</source>
            <translation>Herstelafstandsgrens</translation>
        </message>
        <message>
            <source>Vert.</source>
            <translation>Vert.</translation>
        </message>
        <message>
            <source>Horz.</source>
            <translation>Hor.</translation>
        </message>
        <message>
            <source>Low</source>
            <translation>Laag</translation>
        </message>
        <message>
            <source>High</source>
            <translation>Hoog</translation>
        </message>
        <message>
            <source>Subtract Data</source>
            <translation>Gegevens aftrekken</translation>
        </message>
        <message>
            <source>Prime</source>
            <translation>Vastleggen</translation>
        </message>
        <message>
            <source>Side</source>
            <translation>Zijde</translation>
        </message>
        <message>
            <source>Show Volume Box</source>
            <translation>Volumekader tonen</translation>
        </message>
        <message>
            <source>Load Texture</source>
            <translation>Textuur laden</translation>
        </message>
        <message>
            <source>Save Texture</source>
            <translation>Textuur opslaan</translation>
        </message>
        <message>
            <source>Flip Vert.</source>
            <translation>Vert. spiegelen</translation>
        </message>
        <message>
            <source>Flip Horz.</source>
            <translation>Hor. spiegelen</translation>
        </message>
        <message>
            <source>Modulate</source>
            <translation>Moduleren</translation>
        </message>
        <message>
            <source>Axis</source>
            <translation>As</translation>
        </message>
        <message>
            <source>Soften History %1</source>
            <translation>Verzachtgeschiedenis %1</translation>
        </message>
    </context>
</TS>
