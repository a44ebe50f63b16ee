#pragma once

// A program folder with a catalogue and the main window started in it with
// the language screens installed, for the language suites.

#include "app/TfrmPrincipal.h"
#include "db/TDM.h"
#include "i18n/InstalaIdioma.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace idiomateste {

// A small demo catalogue made once per test process (its dictionary is the
// generator's complete one); the folder holds TELKA.FDB and IMG.FDB.
QString CatalogoDemo();

// A program folder for one test: DB/ with a copy of the catalogue in
// origem (the fixture's folder when empty) and lang.sis with the language.
class Instalacao
{
public:
    explicit Instalacao(const QString &sufixo, const QString &origem = {}, const QString &subpasta = {});
    QString pasta() const { return m_pasta; }
    QString arquivo(const QString &nome) const { return m_pasta + nome; }

private:
    QTemporaryDir m_dir;
    QString m_pasta;
};

// The main window with its data module, the language screens installed;
// antesDoInicio runs after the window's creation and before the database
// start-up (to add the datasets other screens would own).
struct Programa
{
    db::TDM dm;
    std::unique_ptr<TfrmPrincipal> janela;
    explicit Programa(const std::function<void(TfrmPrincipal *)> &antesDoInicio = {},
                      const LigacoesIdioma &ligacoes = {});
    ~Programa();
    // Waits for the database start-up (translation included).
    bool pronto();
    TfrmPrincipal *operator->() const { return janela.get(); }
};

} // namespace idiomateste
