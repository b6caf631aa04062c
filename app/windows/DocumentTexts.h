#pragma once
// The texts of the Documents window: what the program is and needs, the licence, and the
// disclaimer with the laser safety warning.

class QString;

namespace orvan {

QString ReadMeText();
QString LicenseText();
QString DisclaimerText();

} // namespace orvan
