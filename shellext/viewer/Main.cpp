// orvan-properties FILE: shows the "ORVAN 3D" page of a scan or model file.

#include <QApplication>
#include <QCommandLineParser>

#include "shellext/viewer/PropertyPage.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("ORVAN 3D");
    QCommandLineParser parser;
    parser.setApplicationDescription("Shows the header values and thumbnail of an ORVAN scan or model file.");
    parser.addHelpOption();
    parser.addPositionalArgument("file", "the .osc or .omd file");
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    orvan::shellext::PropertyPage page(parser.positionalArguments().front());
    page.show();
    return QApplication::exec();
}
