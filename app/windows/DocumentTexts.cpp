/*
 * Returns the three long texts of the Documents window, each looked up through Qt's translator
 * under the context "orvan::DocumentTexts". Every call translates anew, so a caller that asks
 * again after a language change gets the new language. The English literal serves as both the
 * lookup key and the fallback text.
 */
#include "app/windows/DocumentTexts.h"

#include <QCoreApplication>
#include <QString>

namespace orvan {
// Read into the first tab of DocumentsForm and read again there on each language change.
QString ReadMeText()
{
    // The adjacent literals join at compile time into one source string, and that whole string is
    // the translation key. Changing any word, space or line break makes existing translations stop
    // matching, and the English text is shown instead until they are updated.
    return QCoreApplication::translate(
        "orvan::DocumentTexts",
        "ORVAN 3D Scanner\n"
        "\n"
        "ORVAN turns an ordinary video camera and a hand-held line laser into a 3D scanner. Place "
        "the object in front of the calibration background, draw the three marker lines on the "
        "video and give their depths, then sweep the laser line slowly across the object. Every "
        "video frame adds depths to the scan; the finished scan becomes a textured surface that "
        "you can view, patch, smooth, clip, save as a scan (.osc) or model (.omd) file and export "
        "to OBJ, VRML, STL, RAW, XYZ, DXF, COLLADA, PLY and RIB.\n"
        "\n"
        "System requirements\n"
        "- A 64-bit Linux desktop with OpenGL 2.1 or later.\n"
        "- A video camera that the system lists as a video device (a webcam or a capture card), "
        "or recorded video files.\n"
        "- A line laser (class 2 or lower) and a calibration background with three marker lines.\n"
        "- Optional: a stepper motor driven through the supported USB I/O device.\n"
        "- 2 GB of memory; 4 GB or more for large frames.\n"
        "\n"
        "Your scans, settings and recordings are kept in the folder ORVAN3DScanner of your "
        "documents folder.");
}

QString LicenseText()
{
    // Keep the context string identical to the other two texts; a different context makes the
    // lookup miss every translation made under this one.
    return QCoreApplication::translate(
        "orvan::DocumentTexts",
        "End-User Licence\n"
        "\n"
        "1. You may install and use this ALPHA version of ORVAN 3D Scanner on any number of "
        "computers that you own or control, for evaluation and for your own work.\n"
        "2. You may make copies of the program for backup. You may not sell, rent or lease the "
        "program, nor distribute modified copies of it under its name.\n"
        "3. Scans, models and exports that you make with the program are yours.\n"
        "4. The program is provided as it is, without warranty of any kind (see the "
        "Disclaimer). The makers are not liable for any damage or loss that results from its use.\n"
        "5. This licence ends when you fail to keep to it; you must then remove every copy of "
        "the program.\n"
        "\n"
        "By installing or using the program you accept this licence.");
}

QString DisclaimerText()
{
    // Newlines and leading hyphens are part of the key. They lay the text out as paragraphs and
    // bullet lines in the plain-text view that shows it, where no markup is interpreted.
    return QCoreApplication::translate(
        "orvan::DocumentTexts",
        "Disclaimer\n"
        "\n"
        "This is an ALPHA version in a development phase. It may contain errors, may not work on "
        "every computer and may change without notice. Keep copies of your own files. No warranty "
        "of any kind is given, express or implied, including fitness for a particular purpose.\n"
        "\n"
        "LASER SAFETY WARNING\n"
        "\n"
        "Scanning uses a laser. Laser light can cause permanent eye damage.\n"
        "- Never look into the laser beam, and never point it at people or animals, in "
        "particular at their eyes.\n"
        "- Use only line lasers of class 1, 2 or 2M, labelled as such by their maker. Do not use "
        "lasers of class 3R, 3B or 4 with this program.\n"
        "- Do not look at the beam through lenses, binoculars or a camera viewfinder, and keep "
        "mirrors and shiny surfaces out of its path.\n"
        "- Keep the laser out of reach of children. Switch it off when you are not scanning.\n"
        "- A motorised sweep moves the laser on its own: keep clear of the beam while the motor "
        "runs.\n"
        "\n"
        "You are responsible for using the laser and any motor safely and as the law of your "
        "country requires.");
}

} // namespace orvan
