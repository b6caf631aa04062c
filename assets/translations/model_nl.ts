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
        <message>
            <source>How the 3D view draws the scan: depth map, points, surface or nothing</source>
            <translation>Hoe de 3D-weergave de scan tekent: dieptekaart, punten, oppervlak of niets</translation>
        </message>
        <message>
            <source>The colours of the model: one colour, the live video's, or the texture</source>
            <translation>De kleuren van het model: één kleur, die van de live video, of de textuur</translation>
        </message>
        <message>
            <source>How big the points are drawn</source>
            <translation>Hoe groot de punten getekend worden</translation>
        </message>
        <message>
            <source>Draw the surface as lines</source>
            <translation>Het oppervlak als lijnen tekenen</translation>
        </message>
        <message>
            <source>Turn and move the model back to the start view</source>
            <translation>Het model terugdraaien en -schuiven naar de beginweergave</translation>
        </message>
        <message>
            <source>The part of the view whose colour the sliders set</source>
            <translation>Het deel van de weergave waarvan de schuiven de kleur instellen</translation>
        </message>
        <message>
            <source>Load or save a colour scheme, or choose a background picture</source>
            <translation>Een kleurenschema laden of opslaan, of een achtergrondafbeelding kiezen</translation>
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
            <source>The red of the chosen part</source>
            <translation>Het rood van het gekozen deel</translation>
        </message>
        <message>
            <source>The green of the chosen part</source>
            <translation>Het groen van het gekozen deel</translation>
        </message>
        <message>
            <source>The blue of the chosen part</source>
            <translation>Het blauw van het gekozen deel</translation>
        </message>
        <message>
            <source>Put the dark end of the background at the bottom</source>
            <translation>Het donkere einde van de achtergrond onderaan zetten</translation>
        </message>
        <message>
            <source>A plain background colour</source>
            <translation>Een effen achtergrondkleur</translation>
        </message>
        <message>
            <source>Depth Map</source>
            <translation>Dieptekaart</translation>
        </message>
        <message>
            <source>Points</source>
            <translation>Punten</translation>
        </message>
        <message>
            <source>Surface</source>
            <translation>Oppervlak</translation>
        </message>
        <message>
            <source>No Rendering</source>
            <translation>Niet tekenen</translation>
        </message>
        <message>
            <source>Base Color</source>
            <translation>Basiskleur</translation>
        </message>
        <message>
            <source>Live Color</source>
            <translation>Live kleur</translation>
        </message>
        <message>
            <source>Texture</source>
            <translation>Textuur</translation>
        </message>
        <message>
            <source>Texture + Live Scan Line</source>
            <translation>Textuur + live scanlijn</translation>
        </message>
        <message>
            <source>Line</source>
            <translation>Lijn</translation>
        </message>
        <message>
            <source>Guides</source>
            <translation>Hulplijnen</translation>
        </message>
        <message>
            <source>Background</source>
            <translation>Achtergrond</translation>
        </message>
        <message>
            <source>WorkSpace</source>
            <translation>Werkruimte</translation>
        </message>
        <message>
            <source>Form</source>
            <translation>Venster</translation>
        </message>
        <message>
            <source>Select...</source>
            <translation>Kiezen...</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>Standaard</translation>
        </message>
        <message>
            <source>Default All</source>
            <translation>Alles standaard</translation>
        </message>
        <message>
            <source>Load Preset 1</source>
            <translation>Voorinstelling 1 laden</translation>
        </message>
        <message>
            <source>Load Preset 2</source>
            <translation>Voorinstelling 2 laden</translation>
        </message>
        <message>
            <source>Save Preset 1</source>
            <translation>Voorinstelling 1 opslaan</translation>
        </message>
        <message>
            <source>Save Preset 2</source>
            <translation>Voorinstelling 2 opslaan</translation>
        </message>
        <message>
            <source>Background 1</source>
            <translation>Achtergrond 1</translation>
        </message>
        <message>
            <source>Custom Background</source>
            <translation>Eigen achtergrond</translation>
        </message>
        <message>
            <source>Load Background</source>
            <translation>Achtergrond laden</translation>
        </message>
        <message>
            <source>Preset...</source>
            <translation>Voorinstelling...</translation>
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
        <message>
            <source>Fill the holes of the surface</source>
            <translation>De gaten in het oppervlak vullen</translation>
        </message>
        <message>
            <source>Smooth the depths of the scan</source>
            <translation>De diepten van de scan effenen</translation>
        </message>
        <message>
            <source>Soften the shading of the surface</source>
            <translation>De schaduwen op het oppervlak verzachten</translation>
        </message>
        <message>
            <source>Clip the model at its six sides</source>
            <translation>Het model aan zijn zes zijden bijsnijden</translation>
        </message>
        <message>
            <source>Load, save and place the model's colour picture</source>
            <translation>De kleurenafbeelding van het model laden, opslaan en plaatsen</translation>
        </message>
        <message>
            <source>Apply the settings of the open tab to the model</source>
            <translation>De instellingen van het open tabblad op het model toepassen</translation>
        </message>
        <message>
            <source>Take back the last Apply of the open tab</source>
            <translation>De laatste keer Toepassen van het open tabblad terugdraaien</translation>
        </message>
        <message>
            <source>Take the model as it is now as the start for smoothing</source>
            <translation>Het model zoals het nu is als begin voor het effenen nemen</translation>
        </message>
        <message>
            <source>Take the model as it is now as the start for softening</source>
            <translation>Het model zoals het nu is als begin voor het verzachten nemen</translation>
        </message>
        <message>
            <source>Soften History</source>
            <translation>Verzachtgeschiedenis</translation>
        </message>
        <message>
            <source>How often the surface was softened</source>
            <translation>Hoe vaak het oppervlak verzacht is</translation>
        </message>
        <message>
            <source>Fill the holes every time the surface is built</source>
            <translation>De gaten vullen telkens als het oppervlak opgebouwd wordt</translation>
        </message>
        <message>
            <source>The widest hole, in cells, that a patch fills</source>
            <translation>Het breedste gat, in cellen, dat een herstel vult</translation>
        </message>
        <message>
            <source>Patch Distance Limit %1</source>
            <translation>Herstelafstandsgrens %1</translation>
        </message>
        <message>
            <source>A gentle filter along the columns</source>
            <translation>Een zacht filter langs de kolommen</translation>
        </message>
        <message>
            <source>A strong filter along the columns</source>
            <translation>Een sterk filter langs de kolommen</translation>
        </message>
        <message>
            <source>A gentle filter along the rows</source>
            <translation>Een zacht filter langs de rijen</translation>
        </message>
        <message>
            <source>A strong filter along the rows</source>
            <translation>Een sterk filter langs de rijen</translation>
        </message>
        <message>
            <source>Keep only what the filter takes away: the fine detail</source>
            <translation>Alleen bewaren wat het filter wegneemt: het fijne detail</translation>
        </message>
        <message>
            <source>The side of the model the Clip slider moves; Reset takes all clipping back</source>
            <translation>De zijde van het model die de schuif Bijsnijden verplaatst; Herstellen draait al het bijsnijden terug</translation>
        </message>
        <message>
            <source>Clip</source>
            <translation>Bijsnijden</translation>
        </message>
        <message>
            <source>Move the chosen side of the clip box into the model</source>
            <translation>De gekozen zijde van het snijkader het model in schuiven</translation>
        </message>
        <message>
            <source>Draw the clip box over the model</source>
            <translation>Het snijkader over het model tekenen</translation>
        </message>
        <message>
            <source>Clip %1</source>
            <translation>Bijsnijden %1</translation>
        </message>
        <message>
            <source>Put a picture file (BMP or JPG) on the model</source>
            <translation>Een afbeeldingsbestand (BMP of JPG) op het model leggen</translation>
        </message>
        <message>
            <source>Save the model's colour picture as a BMP file</source>
            <translation>De kleurenafbeelding van het model als BMP-bestand opslaan</translation>
        </message>
        <message>
            <source>Turn the texture upside down</source>
            <translation>De textuur ondersteboven zetten</translation>
        </message>
        <message>
            <source>Mirror the texture left to right</source>
            <translation>De textuur links-rechts spiegelen</translation>
        </message>
        <message>
            <source>Shade the texture with the model's lighting; off shows its colours flat</source>
            <translation>De textuur met de belichting van het model schaduwen; uit toont de kleuren vlak</translation>
        </message>
        <message>
            <source>The direction the Position slider moves the texture; Reset puts it back</source>
            <translation>De richting waarin de schuif Positie de textuur verplaatst; Herstellen zet hem terug</translation>
        </message>
        <message>
            <source>Position</source>
            <translation>Positie</translation>
        </message>
        <message>
            <source>Shift the texture over the model</source>
            <translation>De textuur over het model verschuiven</translation>
        </message>
        <message>
            <source>Top</source>
            <translation>Boven</translation>
        </message>
        <message>
            <source>Bottom</source>
            <translation>Onder</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Achter</translation>
        </message>
        <message>
            <source>Front</source>
            <translation>Voor</translation>
        </message>
        <message>
            <source>Left</source>
            <translation>Links</translation>
        </message>
        <message>
            <source>Right</source>
            <translation>Rechts</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Herstellen</translation>
        </message>
        <message>
            <source>Up-Down</source>
            <translation>Op-neer</translation>
        </message>
        <message>
            <source>Left-Right</source>
            <translation>Links-rechts</translation>
        </message>
        <message>
            <source>Turn the video on, press Reset on the Scan page or open a scan first</source>
            <translation>Zet eerst de video aan, druk op Herstellen op de pagina Scan of open een scan</translation>
        </message>
        <message>
            <source>Nothing to undo yet: press Apply on this tab first</source>
            <translation>Nog niets om ongedaan te maken: druk eerst op Toepassen op dit tabblad</translation>
        </message>
    </context>
</TS>
