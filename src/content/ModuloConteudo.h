#pragma once

#include <QObject>

class ConteudoInicio;
struct StartupHooks;
class Informativos;
class LinksTexto;
class PaginaAjuda;
class PaginaSobre;
class TfrmPrincipal;
class QWidget;

// Puts the bulletins page, the "Soluções e Serviços" and help pages, the
// links of their texts and the home page's content into the main window.
// Instala() is called once, before the main window is made.
class ModuloConteudo : public QObject
{
    Q_OBJECT
public:
    static void Instala();
    // The same into a given set of hooks, with no guard (tests start the
    // main window more than once in a process).
    static void InstalaEm(StartupHooks &ganchos);
    // The module of a main window (null before its creation step).
    static ModuloConteudo *De(QWidget *principal);

    explicit ModuloConteudo(TfrmPrincipal *principal);

    // The content of the parameters record, in the language of the run.
    void Carrega();

    LinksTexto *Links;
    Informativos *Info;
    PaginaSobre *Sobre;
    PaginaAjuda *Ajuda;
    ConteudoInicio *Inicio;

private:
    void contaOpcao(int opcao);
    void contaInfomer(int n);

    TfrmPrincipal *m_principal;
};
