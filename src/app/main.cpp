// Entry point of the catalogue.

#include "db/DatabaseError.h"
#include "db/EmbeddedEngine.h"
#include "db/TDM.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    db::TDM dm;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Catálogo Eletrônico TELKA"));
    try {
        db::EmbeddedEngine::configure(folder, db::EmbeddedEngine::defaultLockDir(folder));
        dm.Banco->setDatabaseName(folder + QStringLiteral("DB/TELKA.FDB"));
        dm.BancoImg->setDatabaseName(folder + QStringLiteral("DB/IMG.FDB"));
        dm.Banco->open();
        dm.BancoImg->open();
    } catch (const db::DatabaseError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Atenção"),
                              QStringLiteral("Erro de conexão com o banco de dados.\n\n") + e.message());
        return 1;
    }
    auto *logo = new QLabel;
    logo->setAlignment(Qt::AlignCenter);
    QPixmap pix;
    pix.loadFromData(dm.tParam->fieldByName(QStringLiteral("LOGO_CATALOGO")).asBytes());
    logo->setPixmap(pix);
    window.setCentralWidget(logo);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
