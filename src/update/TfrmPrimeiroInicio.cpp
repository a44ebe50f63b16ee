/*
 * Builds the fixed-size dialog shown when no catalogue database is found. It has a bold title, a
 * wrapped explanation and three buttons. The server address given to the constructor decides three
 * things: whether the explanation gets an extra sentence, whether the server button is enabled,
 * and which button is the default. Each button records its choice in Escolha and closes the
 * dialog: the server and folder buttons accept it, and the exit button rejects it. The folder
 * button asks through EscolhePasta and only closes when that returns a non-empty path, which it
 * stores in Pasta.
 */
#include "TfrmPrimeiroInicio.h"
#include "TextosAtualizacao.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPrimeiroInicio::TfrmPrimeiroInicio(const QString &enderecoServidor, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrimeiroInicio"));
    setWindowTitle(TraduzAtualizacao(QStringLiteral("Catálogo Eletrônico TELKA")));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(520, 230);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    lblTitulo = new QLabel(TraduzAtualizacao(QStringLiteral("Nenhum catálogo está instalado.")), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    lblTitulo->setFont(negrito);
    lblTitulo->setStyleSheet(QStringLiteral("color: rgb(0, 80, 160);"));
    layout->addWidget(lblTitulo);

    QString explicacao =
        TraduzAtualizacao(QStringLiteral("O banco de dados do catálogo não foi encontrado ao lado do "
                                         "programa. Para começar, instale o catálogo "
                                         "pelo servidor de atualização ou a partir de uma pasta que "
                                         "tenha os arquivos da atualização (um pendrive "
                                         "ou uma pasta da rede)."));
    // An empty address adds a second paragraph saying the server is unknown, matching the server
    // button that is disabled below.
    if (enderecoServidor.isEmpty())
        explicacao += QStringLiteral("\n\n") +
                      TraduzAtualizacao(QStringLiteral(
                          "O endereço do servidor de atualização não é conhecido nesta instalação."));
    lblTexto = new QLabel(explicacao, this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    lblTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Stretch factor 1 gives the text whatever height the fixed 520x230 window leaves over after
    // the title and the buttons.
    layout->addWidget(lblTexto, 1);

    auto *botoes = new QHBoxLayout;
    btnServidor = new QPushButton(TraduzAtualizacao(QStringLiteral("Atualizar pelo servidor")), this);
    btnServidor->setObjectName(QStringLiteral("btnServidor"));
    btnServidor->setEnabled(!enderecoServidor.isEmpty());
    btnPasta = new QPushButton(TraduzAtualizacao(QStringLiteral("Atualizar a partir de uma pasta...")), this);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnSair = new QPushButton(TraduzAtualizacao(QStringLiteral("Sair")), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnServidor);
    botoes->addWidget(btnPasta);
    // The stretch pushes the exit button to the right edge, apart from the two update buttons.
    botoes->addStretch(1);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    (enderecoServidor.isEmpty() ? btnPasta : btnServidor)->setDefault(true);

    // This is the default. The click handler reads the member at click time, so a replacement
    // assigned after the constructor is the one used.
    EscolhePasta = [this] {
        return QFileDialog::getExistingDirectory(
            this, TraduzAtualizacao(QStringLiteral("Atualizar a partir de uma pasta...")));
    };
    connect(btnServidor, &QPushButton::clicked, this, [this] {
        Escolha = Opcao::Servidor;
        accept();
    });
    connect(btnPasta, &QPushButton::clicked, this, [this] {
        // A null EscolhePasta, or a cancelled folder dialog giving an empty path, leaves the
        // dialog open with Escolha and Pasta unchanged.
        const QString pasta = EscolhePasta ? EscolhePasta() : QString();
        if (pasta.isEmpty())
            return;
        Pasta = pasta;
        Escolha = Opcao::Pasta;
        accept();
    });
    // Escolha starts as Sair, so a dialog rejected any other way, such as with Escape, also reads
    // as leaving.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        Escolha = Opcao::Sair;
        reject();
    });
}
