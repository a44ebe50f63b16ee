#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The first-start screen: no catalogue is installed beside the program.
// It says so plainly and offers the update from the server (when an address
// is known) or from a folder, or leaving.
class TfrmPrimeiroInicio : public QDialog
{
    Q_OBJECT
public:
    enum class Opcao
    {
        Sair,
        Servidor,
        Pasta,
    };

    // enderecoServidor: the known server address (url.sis); empty disables
    // the update from the server.
    explicit TfrmPrimeiroInicio(const QString &enderecoServidor, QWidget *parent = nullptr);

    QLabel *lblTitulo = nullptr;
    QLabel *lblTexto = nullptr;
    QPushButton *btnServidor = nullptr;
    QPushButton *btnPasta = nullptr;
    QPushButton *btnSair = nullptr;

    // Asks for a folder (the file dialog unless a test puts another here).
    std::function<QString()> EscolhePasta;

    Opcao Escolha = Opcao::Sair;
    QString Pasta;
};
