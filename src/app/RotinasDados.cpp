/*
 * Data-set helpers shared by the screens: swapping a row's position value with its neighbour,
 * opening a local table file (creating or repairing it as needed), filling a combo from a query,
 * and incrementing a counter. TrocaPosicaoRegistro stops updates to the data set's controls and
 * its master's during the swap, and re-enables them on every path, including a failure.
 */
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

// A position used to park a row during a swap while its real value is given to another row.
constexpr int kEstacionado = -123456789;

// Each call is a full edit, set and post cycle on the current row.
void gravaCampo(db::AbstractDataset *dataset, const QString &campo, int valor)
{
    dataset->edit();
    dataset->fieldByName(campo).setValue(valor);
    dataset->post();
}

} // namespace

void TrocaPosicaoRegistro(db::AbstractDataset *dataset, const QString &campo, const QString &direcao)
{
    // The swap moves the cursor, so it is refused while a row is being edited or inserted.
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
        // When the neighbour that was read holds the same value as this row, nothing is written.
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
        // With a master, the cursor is brought back to the moved row if it is no longer on it.
        if (dataset->isActive() && dataset->fieldByName(campo).asInteger() != outro)
            dataset->locate(campo, outro);
    }
}

bool AbreOuCriaArquivoDados(LocalTable *tabela)
{
    const QString arquivo = tabela->fileName();
    const QString nome = tabela->objectName();
    // A missing file is created empty by createDataSet and then written to disk by close.
    if (!QFileInfo::exists(arquivo)) {
        try {
            tabela->createDataSet();
            tabela->close();
        } catch (const std::exception &e) {
            MostraErro(Traduz(QStringLiteral("Não foi possível criar o arquivo de ")) + nome + QuebraLinha() +
                           QuebraLinha() + QString::fromUtf8(e.what()),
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
    // A file that does not read is never thrown away with the user's rows:
    // it is kept beside the new one, the rows that still read are written
    // back, and the user is told once.
    int recuperadas = 0;
    try {
        // repairFile keeps the damaged file as ".bad" and writes back the rows that still read. If
        // that step or the reopening throws, both error texts are shown and the application ends.
        recuperadas = tabela->repairFile();
        tabela->open();
    } catch (const std::exception &e) {
        MostraErro(Traduz(QStringLiteral("Não foi possível abrir/excluir o arquivo de ")) + nome +
                       QuebraLinha() + QuebraLinha() + falha + QuebraLinha() + QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"));
        TerminaAplicacao();
        return false;
    }
    MostraInformacao(Traduz(QStringLiteral("O arquivo %1 estava danificado e foi reparado."))
                             .arg(QFileInfo(arquivo).fileName()) +
                         QuebraLinha() + Traduz(QStringLiteral("Linhas recuperadas: %1.")).arg(recuperadas) +
                         QuebraLinha() +
                         Traduz(QStringLiteral("Uma cópia do arquivo danificado foi guardada em %1."))
                             .arg(QFileInfo(arquivo).fileName() + QStringLiteral(".bad")),
                     QStringLiteral("Aviso"));
    return true;
}

void PreencheCombo(QComboBox *combo, const QString &sql, db::Dataset *consulta)
{
    combo->clear();
    // The first item is a blank, so index 0 means no choice. Rows whose first column is blank are
    // skipped.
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
    // The variable and the result both take the new value: with valor 4, both become 5.
    return ++valor;
}
