/*
 * Opens the catalogue data without a visible window. It takes the main and image database paths
 * from the configuration, or from the DB folder beside the program. It sets the language and opens
 * both connections and the parameters table. It then loads the dictionary into a hidden memo and
 * registers the holding widget as the main window; the destructor removes that registration.
 */
#include "CatalogoSemJanela.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/RotinasAmbiente.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "i18n/Traduz.h"

#include <QFile>
#include <QPlainTextEdit>

#include <stdexcept>

CatalogoSemJanela::CatalogoSemJanela()
{
    const ConfSis conf = LerConfSis();
    const QString banco = conf.existe ? conf.bancoDados : PastaPrograma() + QStringLiteral("DB/TELKA.FDB");
    const QString bancoImg =
        conf.existe ? conf.bancoImagens() : PastaPrograma() + QStringLiteral("DB/IMG.FDB");
    SufixoIdioma() = LerLangSis();
    if (!conf.existe && !QFile::exists(banco))
        throw std::runtime_error(QStringLiteral("Arquivo não encontrado: %1").arg(banco).toStdString());
    ConfiguraMotorBanco();
    dm.Banco->setDatabaseName(banco);
    dm.Banco->open();
    dm.BancoImg->setDatabaseName(bancoImg);
    dm.BancoImg->open();
    dm.tParam->open();

    // The phrase lookup reads the dictionary from the window's memo.
    auto *mTraduz = new QPlainTextEdit(&janela);
    mTraduz->setObjectName(QStringLiteral("mTraduz"));
    // This must come after tParam opens, because the dictionary text is its TRADUCAO field.
    mTraduz->setPlainText(dm.tParam->fieldByName(QStringLiteral("TRADUCAO")).asString());
    RegistraJanelaPrincipal(&janela);
}

CatalogoSemJanela::~CatalogoSemJanela()
{
    RegistraJanelaPrincipal(nullptr);
}
