#include "TfrmPrimeiroInicio.h"

#include "i18n/Traduz.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Without a catalogue there is no dictionary yet: the screen carries its own
// few texts in the three languages, so a user who chose one reads it.
QString texto(const QString &portugues)
{
    const QString traduzido = Traduz(portugues);
    const int idioma = SufixoIdioma() == QLatin1String("_ESP")   ? 1
                       : SufixoIdioma() == QLatin1String("_ING") ? 2
                                                                 : 0;
    if (traduzido != portugues || idioma == 0)
        return traduzido;
    static const QList<QStringList> proprios{
        {QStringLiteral("Catálogo Eletrônico TELKA"), QStringLiteral("Catálogo Electrónico TELKA"),
         QStringLiteral("TELKA Electronic Catalogue")},
        {QStringLiteral("Nenhum catálogo está instalado."),
         QStringLiteral("No hay ningún catálogo instalado."), QStringLiteral("No catalogue is installed.")},
        {QStringLiteral(
             "O banco de dados do catálogo não foi encontrado ao lado do programa. Para começar, instale o "
             "catálogo pelo servidor de atualização ou a partir de uma pasta que tenha os arquivos da "
             "atualização (um pendrive ou uma pasta da rede)."),
         QStringLiteral(
             "La base de datos del catálogo no fue encontrada junto al programa. Para comenzar, instale el "
             "catálogo por el servidor de actualización o desde una carpeta que tenga los archivos de la "
             "actualización (un pendrive o una carpeta de la red)."),
         QStringLiteral(
             "The catalogue database was not found beside the program. To begin, install the catalogue "
             "from the update server or from a folder that holds the update files (a USB stick or a "
             "network folder).")},
        {QStringLiteral("O endereço do servidor de atualização não é conhecido nesta instalação."),
         QStringLiteral("La dirección del servidor de actualización no es conocida en esta instalación."),
         QStringLiteral("The update server's address is not known in this installation.")},
        {QStringLiteral("Atualizar pelo servidor"), QStringLiteral("Actualizar por el servidor"),
         QStringLiteral("Update from the server")},
        {QStringLiteral("Atualizar a partir de uma pasta..."),
         QStringLiteral("Actualizar desde una carpeta..."), QStringLiteral("Update from a folder...")},
        {QStringLiteral("Sair"), QStringLiteral("Salir"), QStringLiteral("Exit")},
    };
    for (const QStringList &linha : proprios)
        if (linha.first() == portugues)
            return linha.value(idioma);
    return portugues;
}

} // namespace

TfrmPrimeiroInicio::TfrmPrimeiroInicio(const QString &enderecoServidor, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrimeiroInicio"));
    setWindowTitle(texto(QStringLiteral("Catálogo Eletrônico TELKA")));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(520, 230);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    lblTitulo = new QLabel(texto(QStringLiteral("Nenhum catálogo está instalado.")), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    lblTitulo->setFont(negrito);
    lblTitulo->setStyleSheet(QStringLiteral("color: rgb(0, 80, 160);"));
    layout->addWidget(lblTitulo);

    QString explicacao = texto(QStringLiteral("O banco de dados do catálogo não foi encontrado ao lado do "
                                              "programa. Para começar, instale o catálogo "
                                              "pelo servidor de atualização ou a partir de uma pasta que "
                                              "tenha os arquivos da atualização (um pendrive "
                                              "ou uma pasta da rede)."));
    if (enderecoServidor.isEmpty())
        explicacao +=
            QStringLiteral("\n\n") +
            texto(QStringLiteral("O endereço do servidor de atualização não é conhecido nesta instalação."));
    lblTexto = new QLabel(explicacao, this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    lblTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(lblTexto, 1);

    auto *botoes = new QHBoxLayout;
    btnServidor = new QPushButton(texto(QStringLiteral("Atualizar pelo servidor")), this);
    btnServidor->setObjectName(QStringLiteral("btnServidor"));
    btnServidor->setEnabled(!enderecoServidor.isEmpty());
    btnPasta = new QPushButton(texto(QStringLiteral("Atualizar a partir de uma pasta...")), this);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnSair = new QPushButton(texto(QStringLiteral("Sair")), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnServidor);
    botoes->addWidget(btnPasta);
    botoes->addStretch(1);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    (enderecoServidor.isEmpty() ? btnPasta : btnServidor)->setDefault(true);

    EscolhePasta = [this] {
        return QFileDialog::getExistingDirectory(this,
                                                 texto(QStringLiteral("Atualizar a partir de uma pasta...")));
    };
    connect(btnServidor, &QPushButton::clicked, this, [this] {
        Escolha = Opcao::Servidor;
        accept();
    });
    connect(btnPasta, &QPushButton::clicked, this, [this] {
        const QString pasta = EscolhePasta ? EscolhePasta() : QString();
        if (pasta.isEmpty())
            return;
        Pasta = pasta;
        Escolha = Opcao::Pasta;
        accept();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        Escolha = Opcao::Sair;
        reject();
    });
}
