#pragma once

// The main window started in a program folder of its own over a copy of the
// fixture catalogue, with the content screens and the language pass
// installed, as the program composes them.

#include "support/DialogRecorder.h"
#include "support/ShellRecorder.h"

#include "app/TfrmPrincipal.h"
#include "db/TDM.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

class Estatisticas;
class Informativos;
class ModuloConteudo;

class ProgramaConteudo
{
public:
    // sufixo: the language; pasta: a program folder already made (empty: a
    // new one with a copy of the fixture catalogue); infoDll: the text of
    // Info.dll written before the start (none when null).
    explicit ProgramaConteudo(const QString &sufixo = {}, const QString &pasta = {},
                              const QString &infoDll = QString());
    ~ProgramaConteudo();

    // A new program folder holding a copy of the fixture catalogue.
    static QString NovaPasta(QTemporaryDir &dir);
    // Runs a statement with :P1, :P2 ... on a catalogue not yet opened.
    static void ExecutaNoBanco(const QString &pasta, const QStringList &sql);

    // Runs a statement with :P1, :P2 ... on the open catalogue.
    void executa(const QString &sql, const QVariantList &valores = {});
    QString infoDll() const;
    void gravaInfoDll(const QString &texto) const;

    QTemporaryDir dir;
    QString pasta;
    testsupport::DialogRecorder dialogos;
    testsupport::ShellRecorder shell;
    db::TDM dm;
    std::unique_ptr<TfrmPrincipal> janela;
    ModuloConteudo *modulo = nullptr;
    Informativos *info = nullptr;
    Estatisticas *estatisticas = nullptr;
};
