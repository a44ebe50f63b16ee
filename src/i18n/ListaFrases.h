#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TfrmPrincipal;

// The translators' tools of the internal-database panel: "Gerar frases para
// tradução" lists, on the translation page, every Portuguese text the
// program can show that the dictionary does not hold yet, in the
// dictionary's own line format; "Copiar tudo" copies the list. The panel's
// "x" hides the panel for the run.
class ListaFrases : public QObject
{
    Q_OBJECT
public:
    explicit ListaFrases(TfrmPrincipal *principal);

    void lblGerarTraducaoClick();
    void Button2Click(); // "Copiar tudo"
    void tabTraduzClose();
    void Label32Click();

    // Adds "[phrase][]" as a line of textos unless the trimmed phrase holds
    // "[", is digits only, is one character or shorter, or already stands
    // in brackets in textos (blanks around it inside the brackets allowed).
    // True when it was added.
    static bool AdicionaFrase(QString &textos, const QString &frase);

    // The part-sheet report window, made anew for each list; its report
    // labels and page-number label "QRSysPagina" are listed. Unset: none.
    std::function<QWidget *()> criaRelatorioPeca;

    QWidget *tabTraduz;
    QPlainTextEdit *mTextos;
    QLabel *lblTotal;
    QPushButton *Button2;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criaPagina();
    QString geraLista();

    TfrmPrincipal *m_principal;
    QLabel *m_fechaBase = nullptr;
};
