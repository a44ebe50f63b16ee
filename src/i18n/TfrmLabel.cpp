/*
 * A modal dialog that edits the three tooltip columns of the current tooltip-table row. Each edit
 * carries its column name in the dataField property. FormShow runs on every show: it fills the
 * edits from the row and centres the dialog. Button1Click writes the edits back, posts and calls
 * the commit callback. Every close passes through done, which cancels a row still in Edit or
 * Insert state, so a cancelled or closed dialog leaves no half-edited row.
 */
#include "TfrmLabel.h"

#include "db/AbstractDataset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kColunas[] = {"HINT", "HINT_ESP", "HINT_ING"};

QLineEdit *edicao(QWidget *pai, const char *nome, const char *coluna)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The column name travels on the edit itself, so filling and saving loop over the three edits
    // the same way.
    e->setProperty("dataField", QLatin1String(coluna));
    e->setMaxLength(100);
    return e;
}

} // namespace

TfrmLabel::TfrmLabel(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmLabel"));
    setWindowTitle(QStringLiteral("Editar Tooltip"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblNome = new QLabel(this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    lblNome->setFont(negrito);

    lblHint = new QLabel(QStringLiteral("Tooltip em Português"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    edtHint = edicao(this, "edtHint", kColunas[0]);
    lblHintEsp = new QLabel(QStringLiteral("Tooltip em Espanhol"), this);
    lblHintEsp->setObjectName(QStringLiteral("lblHintEsp"));
    edtHintEsp = edicao(this, "edtHintEsp", kColunas[1]);
    // The English tooltip is kept in the table but not edited here.
    lblHintIng = new QLabel(QStringLiteral("Tooltip em Inglês"), this);
    lblHintIng->setObjectName(QStringLiteral("lblHintIng"));
    // The hidden edit is still filled and saved, so on OK the English tooltip is written back as
    // read, an empty one as NULL.
    edtHintIng = edicao(this, "edtHintIng", kColunas[2]);
    lblHintIng->hide();
    edtHintIng->hide();

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TfrmLabel::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmLabel::Button2Click);

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(lblNome);
    coluna->addSpacing(6);
    for (QWidget *w : {static_cast<QWidget *>(lblHint), static_cast<QWidget *>(edtHint),
                       static_cast<QWidget *>(lblHintEsp), static_cast<QWidget *>(edtHintEsp),
                       static_cast<QWidget *>(lblHintIng), static_cast<QWidget *>(edtHintIng)})
        coluna->addWidget(w);
    coluna->addSpacing(6);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    coluna->addLayout(botoes);
    resize(360, sizeHint().height());
}

void TfrmLabel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so the dialog has its final size when it is centred.
    FormShow();
}

void TfrmLabel::FormShow()
{
    if (QWidget *dono = parentWidget()) {
        // Centred on the main window.
        const QPoint centro = dono->mapToGlobal(dono->rect().center());
        move(centro - QPoint(width() / 2, height() / 2));
    }
    for (QLineEdit *e : {edtHint, edtHintEsp, edtHintIng}) {
        const QString coluna = e->property("dataField").toString();
        // With no table, a closed one or a missing column, the edit is cleared rather than keeping
        // the previous label's text.
        e->setText(m_tLabels && m_tLabels->isActive() && m_tLabels->fieldIndex(coluna) >= 0
                       ? m_tLabels->fieldByName(coluna).asString()
                       : QString());
    }
    edtHint->setFocus();
}

void TfrmLabel::Button1Click()
{
    // Writes only while the row is being edited or inserted; otherwise OK just closes.
    if (m_tLabels && m_tLabels->state() != db::DatasetState::Browse &&
        m_tLabels->state() != db::DatasetState::Inactive) {
        for (QLineEdit *e : {edtHint, edtHintEsp, edtHintIng}) {
            const QString coluna = e->property("dataField").toString();
            if (m_tLabels->fieldIndex(coluna) >= 0)
                m_tLabels->setValue(coluna, e->text().isEmpty() ? QVariant() : QVariant(e->text()));
        }
        // A failing post goes to the error handler; closing then cancels.
        m_tLabels->post();
        // Without the callback the row is posted but not committed here.
        if (m_confirma)
            m_confirma(m_tLabels);
    }
    // accept passes through done, so FormClose also runs after a post, normally finding nothing
    // left to cancel.
    accept();
}

void TfrmLabel::Button2Click()
{
    reject();
}

void TfrmLabel::FormClose()
{
    if (m_tLabels &&
        (m_tLabels->state() == db::DatasetState::Edit || m_tLabels->state() == db::DatasetState::Insert))
        m_tLabels->cancel();
}

void TfrmLabel::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}
