#pragma once

// The search, workspace and lists composed on a plain window over a private
// copy of the fixture databases, as the main window composes them.

#include "support/DialogRecorder.h"
#include "support/TestDatabases.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

class AreaAbas;
class BuscaRapida;
class Estatisticas;
class HistoricoFavoritos;
class LocalTable;
class QTabWidget;
class QWidget;

namespace db {
class TDM;
}

class Composicao
{
public:
    // sufixo: the language ("", "_ESP", "_ING"); pasta: the program folder
    // (history files), a fresh one when empty; dbs: shared databases.
    explicit Composicao(const QString &sufixo = {}, const QString &pasta = {},
                        testsupport::TestDatabases *dbs = nullptr);
    ~Composicao();

    // Runs a statement on the catalogue (extra rows for one test).
    void executa(const QString &sql, const QVariantList &valores = {});
    // Types text into edtBusca and waits for the search to have run.
    void digita(const QString &texto);
    // Rows of the grid as shown: kind, text, CHAVE, ORDEM.
    QList<QStringList> linhasGrade() const;

    std::unique_ptr<testsupport::TestDatabases> proprias;
    testsupport::TestDatabases *dbs;
    QTemporaryDir temporaria;
    QString pasta;
    testsupport::DialogRecorder dialogos;
    db::TDM *dm = nullptr;
    QWidget *janela = nullptr;
    QTabWidget *pagPrincipal = nullptr;
    QWidget *areaInicio = nullptr;
    Estatisticas *estatisticas = nullptr;
    AreaAbas *abas = nullptr;
    BuscaRapida *busca = nullptr;
    LocalTable *tHist = nullptr;
    LocalTable *tFav = nullptr;
    HistoricoFavoritos *listas = nullptr;
};

// Opens a history or favourites list from the program folder the way the
// start-up does (the history trimmed to 19 rows).
LocalTable *AbreLista(QObject *dono, const QString &arquivo, bool historico);
