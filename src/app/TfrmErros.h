#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The error dialog for database server errors: the user's sentence, and the
// server's full text behind "Detalhes >>".
class TfrmErros : public QDialog
{
    Q_OBJECT
public:
    // Every text line of the two memos takes this many pixels.
    static constexpr int kAlturaLinha = 13;
    static constexpr int kLinhasMensagem = 4;
    static constexpr int kLinhasDetalhes = 5;

    explicit TfrmErros(QWidget *owner = nullptr);

    // Fills both memos and fits width and height to their lines.
    void Prepara(const QString &mensagem, const QString &detalhes);
    // Places the dialog in the middle of the screen (10 pixels above centre).
    void Centraliza();

    void btnDetalhesClick();
    void btnOKClick();

    // Number of lines a memo shows for the text (a final line break adds none).
    static int ContaLinhas(const QString &texto);

    QLabel *Image = nullptr;
    QPlainTextEdit *mMensagem = nullptr;
    QFrame *Bevel1 = nullptr;
    QPlainTextEdit *mDetalhes = nullptr;
    QWidget *pnlRodape = nullptr;
    QPushButton *btnDetalhes = nullptr;
    QPushButton *btnOK = nullptr;
    QPlainTextEdit *mSalvar = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    int alturaRecolhida() const;
    void defineAltura(int altura);
    void defineLargura(int largura);
};
