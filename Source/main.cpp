#include "Source/Core/Update/Core.Update.Installer.h"
#include "Source/DataModules/DM.Support.h"
#include "Source/Views/View.Application.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.Main.h"

#include <QTimer>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // An update cut short (a crash, a power cut) is completed or undone before anything else runs, so the
    // program folder holds one whole version.
    const QString interruptedUpdate = TUpdateInstaller(QCoreApplication::applicationDirPath()).recover();
    app.setStyleSheet(TdmSupport::StyleSheet());
    TFormMain window;
    if (!window.started()) return 1;
    window.show();
    if (!interruptedUpdate.isEmpty())
        QTimer::singleShot(0, &window, [&] { userDialogs().information(&window, interruptedUpdate); });
    return app.exec();
}
