#include "Source/DataModules/DM.Support.h"
#include "Source/Views/View.Application.h"
#include "Source/Views/View.Main.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setStyleSheet(TdmSupport::StyleSheet());
    TFormMain window;
    if (!window.started()) return 1;
    window.show();
    return app.exec();
}
