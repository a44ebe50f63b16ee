#pragma once

#include <QObject>
#include <QString>

class QLabel;
class TfrmPrincipal;

// The language switch on the footer: a click on "Português", "Español" or
// "English" stores the language in lang.sis and restarts the program in it;
// while the window is not yet showing the click only marks its label.
class TrocaIdioma : public QObject
{
    Q_OBJECT
public:
    explicit TrocaIdioma(TfrmPrincipal *principal);

    void lblPorClick();
    void lblEspClick();
    void lblIngClick();

    // The start-up selection: the handler of the stored language, with the
    // window not yet showing.
    void SelecionaInicial();

    // The program started again after a change (the running program file
    // unless set). It is started directly, never through a shell, so a
    // folder with blanks needs no quoting.
    static QString &ProgramaReinicio();
    // The argument that lets the new copy pass the single-copy rule.
    static const QString kArgumentoReinicio;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void seleciona(QLabel *rotulo, const QString &sufixo);
    void reinicia();

    TfrmPrincipal *m_principal;
};
