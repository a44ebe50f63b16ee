#include "RotinasDados.h"
#include "Globais.h"
#include "LocalTable.h"
#include "RotinasMensagens.h"
#include "RotinasTexto.h"

#include "db/Dataset.h"
#include "i18n/Traduz.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kEstacionado = -123456789;

void gravaCampo(db::AbstractDataset *dataset, const QString &campo, int valor)
{
    dataset->edit();
    dataset->fieldByName(campo).setValue(valor);
    dataset->post();
}

} // namespace

void TrocaPosicaoRegistro(db::AbstractDataset *dataset, const QString &campo, const QString &direcao)
{
    if (dataset->state() == db::DatasetState::Edit || dataset->state() == db::DatasetState::Insert) {
        MostraErro(QStringLiteral("Salve o registro antes de prosseguir."), QStringLiteral("Atenção"));
        return;
    }
    db::AbstractDataset *mestre = dataset->master();
    dataset->disableControls();
    if (mestre)
        mestre->disableControls();
    auto libera = [&] {
        dataset->enableControls();
        if (mestre)
            mestre->enableControls();
    };

    const QString sentido = direcao.toUpper();
    if (sentido != QStringLiteral("PARA_BAIXO") && sentido != QStringLiteral("PARA_CIMA")) {
        libera();
        MostraErro(QStringLiteral("Parâmetros inválidos para a função TrocaPosicaoRegistro."),
                   QStringLiteral("Erro"));
        return;
    }

    int outro = 0;
    try {
        const db::Bookmark origem = dataset->bookmark();
        const int meu = dataset->fieldByName(campo).asInteger();
        if (sentido == QStringLiteral("PARA_BAIXO"))
            dataset->next();
        else
            dataset->prior();
        outro = dataset->fieldByName(campo).asInteger();
        if (outro != meu) {
            // Three posts through a parking value, so that no two rows ever
            // hold the same position at once.
            dataset->gotoBookmark(origem);
            gravaCampo(dataset, campo, kEstacionado);
            dataset->locate(campo, outro);
            gravaCampo(dataset, campo, meu);
            dataset->locate(campo, kEstacionado);
            gravaCampo(dataset, campo, outro);
            dataset->locate(campo, outro);
        }
    } catch (...) {
        libera();
        throw;
    }
    dataset->enableControls();
    if (mestre) {
        mestre->enableControls();
        if (dataset->isActive() && dataset->fieldByName(campo).asInteger() != outro)
            dataset->locate(campo, outro);
    }
}

bool AbreOuCriaArquivoDados(LocalTable *tabela)
{
    const QString arquivo = tabela->fileName();
    const QString nome = tabela->objectName();
    // One retry: a file replaced by a fresh empty table that still cannot be
    // opened is reported instead of being recreated for ever.
    for (int tentativa = 0;; ++tentativa) {
        if (!QFileInfo::exists(arquivo)) {
            try {
                tabela->createDataSet();
                tabela->close();
            } catch (const std::exception &e) {
                MostraErro(Traduz(QStringLiteral("Não foi possível criar o arquivo de ")) + nome +
                               QuebraLinha() + QuebraLinha() + QString::fromUtf8(e.what()),
                           QStringLiteral("Atenção"));
                TerminaAplicacao();
                return false;
            }
        }
        QString falha;
        try {
            tabela->open();
            return true;
        } catch (const std::exception &e) {
            falha = QString::fromUtf8(e.what());
        }
        QFile::remove(arquivo);
        if (QFileInfo::exists(arquivo) || tentativa > 0) {
            MostraErro(Traduz(QStringLiteral("Não foi possível abrir/excluir o arquivo de ")) + nome +
                           QuebraLinha() + QuebraLinha() + falha,
                       QStringLiteral("Atenção"));
            TerminaAplicacao();
            return false;
        }
    }
}

void PreencheCombo(QComboBox *combo, const QString &sql, db::Dataset *consulta)
{
    combo->clear();
    combo->addItem(QStringLiteral(" "));
    db::ExecutaConsulta(consulta, sql);
    while (!consulta->eof()) {
        const QString valor = consulta->field(0).asString();
        if (!valor.trimmed().isEmpty())
            combo->addItem(valor);
        consulta->next();
    }
    consulta->close();
    combo->setCurrentIndex(0);
}

int Incrementa(int &valor)
{
    return ++valor;
}
