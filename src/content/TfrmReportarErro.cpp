/*
 * Builds two dialogs from shared label and button helpers. TfrmReportarErro collects a text and an
 * optional window capture, and Relato assembles them with the given RelatoErro; btnEnviarClick
 * hands that report to FilaRelatos. TfrmAdicionaPedido collects a quantity, a note and, for a kit,
 * whether its parts are included, and the caller reads these through its getters after the dialog
 * is accepted.
 */
#include "TfrmReportarErro.h"

#include "app/RotinasMensagens.h"
#include "i18n/Traduz.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Word wrap lets long product descriptions break across lines instead of widening the dialog.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}

QPushButton *botao(QDialogButtonBox *caixa, const char *nome, const char *texto,
                   QDialogButtonBox::ButtonRole papel)
{
    // Button texts are given as UTF-8 literals and translated before use.
    QPushButton *b = caixa->addButton(Traduz(QString::fromUtf8(texto)), papel);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

TfrmReportarErro::TfrmReportarErro(const RelatoErro &relato, const QString &descricao, const QImage &captura,
                                   FilaRelatos *fila, QWidget *parent)
    : QDialog(parent), m_relato(relato), m_captura(captura), m_fila(fila)
{
    setObjectName(QStringLiteral("frmReportarErro"));
    setWindowTitle(Traduz(QStringLiteral("Reportar erro")));
    auto *coluna = new QVBoxLayout(this);
    lblProduto = rotulo(this, "lblProduto", descricao);
    QFont negrito = lblProduto->font();
    negrito.setBold(true);
    lblProduto->setFont(negrito);
    coluna->addWidget(lblProduto);
    lblTexto = rotulo(this, "lblTexto",
                      Traduz(QStringLiteral("Descreva o erro encontrado neste item do catálogo:")));
    coluna->addWidget(lblTexto);
    mRelato = new QPlainTextEdit(this);
    mRelato->setObjectName(QStringLiteral("mRelato"));
    mRelato->setMinimumSize(420, 120);
    coluna->addWidget(mRelato, 1);

    ckCaptura = new QCheckBox(Traduz(QStringLiteral("Anexar uma captura da janela")), this);
    ckCaptura->setObjectName(QStringLiteral("ckCaptura"));
    // Without a capture the box is both disabled and unchecked, so Relato never tries to attach a
    // null image.
    ckCaptura->setEnabled(!captura.isNull());
    ckCaptura->setChecked(!captura.isNull());
    coluna->addWidget(ckCaptura);
    imgCaptura = new QLabel(this);
    imgCaptura->setObjectName(QStringLiteral("imgCaptura"));
    // The preview is scaled to fit within 240×150, keeping the aspect ratio; the full-size image
    // stays in m_captura for the report.
    if (!captura.isNull())
        imgCaptura->setPixmap(
            QPixmap::fromImage(captura.scaled(240, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    imgCaptura->setStyleSheet(QStringLiteral("border: 1px solid silver;"));
    imgCaptura->setVisible(!captura.isNull());
    // Unchecking the box only hides the preview; whether the image is attached is decided in
    // Relato from the box's state.
    connect(ckCaptura, &QCheckBox::toggled, imgCaptura, &QWidget::setVisible);
    coluna->addWidget(imgCaptura, 0, Qt::AlignLeft);

    auto *botoes = new QDialogButtonBox(this);
    btnEnviar = botao(botoes, "btnEnviar", "Enviar", QDialogButtonBox::AcceptRole);
    btnCancelar = botao(botoes, "btnCancelar", "Cancelar", QDialogButtonBox::RejectRole);
    // Enviar starts disabled and is enabled by the lambda below only while the text holds
    // something besides whitespace.
    btnEnviar->setEnabled(false);
    coluna->addWidget(botoes);
    connect(mRelato, &QPlainTextEdit::textChanged, this,
            [this] { btnEnviar->setEnabled(!mRelato->toPlainText().trimmed().isEmpty()); });
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmReportarErro::btnEnviarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

RelatoErro TfrmReportarErro::Relato() const
{
    RelatoErro r = m_relato;
    r.texto = mRelato->toPlainText().trimmed();
    // The capture bytes are always cleared first, so nothing from the RelatoErro given to the
    // constructor is sent when the box is unchecked.
    r.captura.clear();
    if (ckCaptura->isChecked() && !m_captura.isNull()) {
        // The QBuffer writes into r.captura, so the PNG bytes end up in the returned report.
        QBuffer b(&r.captura);
        b.open(QIODevice::WriteOnly);
        m_captura.save(&b, "PNG");
    }
    return r;
}

void TfrmReportarErro::btnEnviarClick()
{
    const RelatoErro r = Relato();
    // A second guard besides the disabled button: a report made only of whitespace is never
    // queued.
    if (r.texto.isEmpty())
        return;
    // If Adiciona throws, the error text is shown and the dialog stays open with the text intact,
    // so the user can try again or cancel.
    try {
        m_fila->Adiciona(r);
    } catch (const std::exception &e) {
        MostraErro(Traduz(QStringLiteral("Não foi possível guardar o relato.")) + QStringLiteral("\n\n") +
                   QString::fromUtf8(e.what()));
        return;
    }
    MostraInformacao(Traduz(QStringLiteral("Obrigado. O relato foi guardado e será enviado ao fabricante "
                                           "junto com as estatísticas de uso.")));
    accept();
}

TfrmAdicionaPedido::TfrmAdicionaPedido(const QString &produto, bool reparo, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdicionaPedido"));
    setWindowTitle(Traduz(QStringLiteral("Adicionar à lista de pedido")));
    auto *coluna = new QVBoxLayout(this);
    lblProduto = rotulo(this, "lblProduto", produto);
    coluna->addWidget(lblProduto);
    auto *campos = new QFormLayout;
    edtQuantidade = new QDoubleSpinBox(this);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    // Zero decimals and a range of 1 to 999999 keep the quantity a whole number of at least 1,
    // even though it is read as a double.
    edtQuantidade->setDecimals(0);
    edtQuantidade->setRange(1, 999999);
    edtQuantidade->setValue(1);
    campos->addRow(Traduz(QStringLiteral("Quantidade")), edtQuantidade);
    edtObservacao = new QLineEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(255);
    edtObservacao->setMinimumWidth(300);
    campos->addRow(Traduz(QStringLiteral("Observação")), edtObservacao);
    coluna->addLayout(campos);
    ckPecasReparo = new QCheckBox(Traduz(QStringLiteral("Incluir as peças do reparo")), this);
    ckPecasReparo->setObjectName(QStringLiteral("ckPecasReparo"));
    ckPecasReparo->setVisible(reparo);
    coluna->addWidget(ckPecasReparo);
    auto *botoes = new QDialogButtonBox(this);
    btnAdicionar = botao(botoes, "btnAdicionar", "Adicionar", QDialogButtonBox::AcceptRole);
    QPushButton *cancelar = botao(botoes, "btnCancelar", "Cancelar", QDialogButtonBox::RejectRole);
    btnAdicionar->setDefault(true);
    coluna->addWidget(botoes);
    connect(btnAdicionar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting the preset 1 means the first keystroke replaces it.
    edtQuantidade->selectAll();
}

double TfrmAdicionaPedido::quantidade() const
{
    return edtQuantidade->value();
}

QString TfrmAdicionaPedido::observacao() const
{
    return edtObservacao->text().trimmed();
}

bool TfrmAdicionaPedido::comPecas() const
{
    // isHidden, not isVisible, is checked because isVisible is false before the dialog is shown
    // and after it closes. The box counts only when it was not hidden for a non-kit product and is
    // ticked.
    return !ckPecasReparo->isHidden() && ckPecasReparo->isChecked();
}
