#pragma once

#include <QObject>
#include <QString>

class QTextEdit;
class QWidget;

// Web and mail addresses inside the content's rich texts: the word under the
// mouse that looks like an address turns the pointer into the hand and is
// kept as FLinkAtual; a click while the hand shows opens it. Entering a text
// moves the keyboard focus to its panel, so the texts never keep a caret.
class LinksTexto : public QObject
{
    Q_OBJECT
public:
    explicit LinksTexto(QObject *parent = nullptr);

    // Watches the text; focus on it goes to painelFoco.
    void Acompanha(QTextEdit *texto, QWidget *painelFoco);

    // The link found under the mouse in the last text hovered.
    QString FLinkAtual;

    void mAjudaMouseMove(QTextEdit *texto, const QPoint &posicao);
    void mAjudaClick(QTextEdit *texto);

    // The word around the character at posicao: the characters between the
    // nearest blanks before and after it (only the blank separates words).
    static QString PalavraEm(const QString &linha, int posicao);
    // The link a word stands for: the word itself for a web address
    // ("http" with "://", or "www."), "mailto:" + the word for a mail
    // address ("@" and "."), empty for anything else.
    static QString LinkDaPalavra(const QString &palavra);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
