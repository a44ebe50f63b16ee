/*
 * Error dialog showing a message, with a collapsible details memo and a footer of two buttons,
 * sized to its text. The constructor lays out fixed geometries and FormCreate adds the icon and
 * collapses the height. Prepara fills both memos and grows the width for the widest message line
 * and the height for lines beyond the designed counts. btnDetalhesClick toggles the details and
 * recentres. Every size change goes through setFixedSize, and each resizeEvent pins the footer to
 * the bottom. Prepara should follow construction, since the collapsed height depends on Bevel1's
 * final position.
 */
#include "TfrmErros.h"

#include "TrataExcecao.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int kMargemMemo = 2;
constexpr int kAlturaRodape = 32;

// Shared memo setup: read-only, 11-pixel font, and a document margin that the height formulas
// count twice.
QPlainTextEdit *criaMemo(QWidget *parent, const char *nome)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(nome));
    memo->setReadOnly(true);
    QFont fonte = memo->font();
    fonte.setPixelSize(11);
    memo->setFont(fonte);
    memo->document()->setDocumentMargin(kMargemMemo);
    return memo;
}

QString normaliza(QString texto)
{
    // CR LF is replaced first, so the lone-CR pass does not turn it into two breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

} // namespace

TfrmErros::TfrmErros(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmErros"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    mMensagem = criaMemo(this, "mMensagem");
    mMensagem->setFrameShape(QFrame::NoFrame);
    mMensagem->setLineWrapMode(QPlainTextEdit::NoWrap);
    mMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The base colour takes the button colour, so the read-only message blends into the dialog
    // face.
    QPalette face = mMensagem->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    mMensagem->setPalette(face);
    mMensagem->setGeometry(52, 10, 356, kLinhasMensagem * kAlturaLinha + 2 * kMargemMemo);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 76, 408, 2);
    Bevel1->hide();

    mDetalhes = criaMemo(this, "mDetalhes");
    mDetalhes->setLineWrapMode(QPlainTextEdit::NoWrap);
    mDetalhes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mDetalhes->setGeometry(8, 84, 408, kLinhasDetalhes * kAlturaLinha + 2 * kMargemMemo + 18);
    mDetalhes->hide();

    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    pnlRodape->resize(400, kAlturaRodape);
    btnDetalhes = new QPushButton(QStringLiteral("Detalhes >>"), pnlRodape);
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlRodape);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);

    mSalvar = new QPlainTextEdit(this);
    mSalvar->setObjectName(QStringLiteral("mSalvar"));
    mSalvar->hide();

    connect(btnDetalhes, &QPushButton::clicked, this, &TfrmErros::btnDetalhesClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmErros::btnOKClick);

    // Initial width: Bevel1's right edge (8 + 408) plus 16, giving 432.
    defineLargura(Bevel1->x() + Bevel1->width() + 16);
    FormCreate();
}

void TfrmErros::FormCreate()
{
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(10, 10, 32, 32);
    Image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    // Starts collapsed, with details hidden.
    defineAltura(alturaRecolhida());
    setWindowTitle(TituloJanelaErro());
}

int TfrmErros::ContaLinhas(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    QString t = normaliza(texto);
    // A final break starts no new line: "a\r\nb\r\n" counts 2.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.count(QLatin1Char('\n')) + 1;
}

void TfrmErros::Prepara(const QString &mensagem, const QString &detalhes)
{
    mMensagem->clear();
    mDetalhes->clear();
    mMensagem->setPlainText(normaliza(mensagem));
    mDetalhes->setPlainText(normaliza(detalhes));
    if (detalhes.isEmpty())
        btnDetalhes->hide();

    // Width: the widest line, measured as a label at the memo's left would be.
    QLabel medida(this);
    medida.hide();
    medida.setFont(mMensagem->font());
    int maisLarga = 0;
    // Lines are measured with a hidden label in the memo's font, adding both document margins plus
    // 4 pixels.
    for (const QString &linha : normaliza(mensagem).split(QLatin1Char('\n'))) {
        medida.setText(linha);
        maisLarga = qMax(maisLarga, medida.sizeHint().width() + 2 * kMargemMemo + 4);
    }
    if (maisLarga > mMensagem->width()) {
        mMensagem->resize(maisLarga, mMensagem->height());
        Bevel1->resize(mMensagem->x() + mMensagem->width(), Bevel1->height());
        mDetalhes->resize(Bevel1->width(), mDetalhes->height());
        defineLargura(mDetalhes->x() + mDetalhes->width() + 16);
    }

    // Height: 13 pixels for every line beyond the designed count.
    const int extraMensagem = qMax(0, ContaLinhas(mensagem) - kLinhasMensagem) * kAlturaLinha;
    if (extraMensagem > 0) {
        mMensagem->resize(mMensagem->width(), mMensagem->height() + extraMensagem);
        // Extra message lines push the separator and details down; the collapsed height follows
        // because it is measured from Bevel1.
        Bevel1->move(Bevel1->x(), Bevel1->y() + extraMensagem);
        mDetalhes->move(mDetalhes->x(), mDetalhes->y() + extraMensagem);
        defineAltura(height() + extraMensagem);
    }
    const int extraDetalhes = qMax(0, ContaLinhas(detalhes) - kLinhasDetalhes) * kAlturaLinha;
    if (extraDetalhes > 0) {
        mDetalhes->resize(mDetalhes->width(), mDetalhes->height() + extraDetalhes);
        defineAltura(height() + extraDetalhes);
    }
}

void TfrmErros::Centraliza()
{
    QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->geometry();
    // Centred on the dialog's screen, or the primary screen when it has none, and lifted 10 pixels
    // above true centre.
    move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2 - 10);
}

void TfrmErros::btnDetalhesClick()
{
    // The state is read from the button text, so a caption without ">>" or "<<" makes the click do
    // nothing.
    if (btnDetalhes->text().contains(QStringLiteral(">>"))) {
        Bevel1->show();
        mDetalhes->show();
        btnDetalhes->setText(QStringLiteral("<< Detalhes"));
        // Expanded height: the bottom of the details plus room for the footer twice plus 5.
        defineAltura(mDetalhes->y() + mDetalhes->height() + 2 * kAlturaRodape + 5);
        Centraliza();
    } else if (btnDetalhes->text().contains(QStringLiteral("<<"))) {
        Bevel1->hide();
        mDetalhes->hide();
        btnDetalhes->setText(QStringLiteral("Detalhes >>"));
        defineAltura(alturaRecolhida());
        Centraliza();
    }
}

void TfrmErros::btnOKClick()
{
    accept();
}

int TfrmErros::alturaRecolhida() const
{
    // With Bevel1 at 76 this is 76 + 2 × 32 + 5 = 145, so the footer sits below the message area.
    return Bevel1->y() + 2 * kAlturaRodape + 5;
}

void TfrmErros::defineAltura(int altura)
{
    // A fixed size keeps the user from resizing the dialog, so width and height change only here
    // and in defineLargura.
    setFixedSize(width(), altura);
}

void TfrmErros::defineLargura(int largura)
{
    setFixedSize(largura, height());
}

void TfrmErros::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Runs after every fixed-size change, keeping the footer at the bottom and OK 8 pixels from
    // the right edge.
    pnlRodape->setGeometry(0, height() - kAlturaRodape, width(), kAlturaRodape);
    btnDetalhes->setGeometry(8, 4, 100, 24);
    btnOK->setGeometry(width() - 8 - 80, 4, 80, 24);
}
