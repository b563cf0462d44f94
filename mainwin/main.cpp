// The program block: the application, Qt's Spanish texts, the main window, the message loop.
#include "mainwin/Aplicacion.h"
#include "mainwin/Unit1.h"
#include "platform/AppDir.h"
#include "platform/TextoQt.h"

int main(int argc, char** argv) {
    TAplicacion app(argc, argv);
    const QString titulo = QStringLiteral("Diccionario etimológico");
    QApplication::setApplicationName(titulo);
    QApplication::setApplicationDisplayName(titulo);
    CargarTraduccionesQt(app);
    plataforma::FijarDirectorioPrograma(
        plataforma::RutaDesdeQString(QCoreApplication::applicationDirPath()));

    TDlgMain DlgMain(QCoreApplication::arguments().mid(1));
    DlgMain.show();
    return app.exec();
}
