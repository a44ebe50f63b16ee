#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <array>

class AreaAbas;
class BotaoPagina;
class Estatisticas;
class ImagemDados;
class ImagemVista;
class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace db {
class Dataset;
class TDM;
} // namespace db

// The picture page tabFotos: the group button with its drop-down of the
// other three groups, up to 15 family photos per page with numbered page
// buttons, and the family tab opened by a click on a photo.
class PaginaImagens : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFotosPorPagina = 15;

    PaginaImagens(db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas, QObject *parent = nullptr);

    // The group code of a caption: X, E, P or T when the trimmed caption is
    // the translation of "Geral", "Eletrônicos", "Pneumáticos" or
    // "Equipamentos de Teste"; empty otherwise.
    static QString CodigoGrupo(const QString &legenda);
    // A design coordinate moved by a factor given in percent, rounded to the
    // nearest integer with halves going to the even neighbour.
    static int PosicaoEscalada(int projeto, double fatorPorcento);

    // "Busca por Imagens": counts the use when the page is not open yet and
    // shows the group on the group button.
    void btnBuscaImagensClick();
    void SelecionaGrupoImagens(QAbstractButton *botao);
    void PreencheFoto(int n);
    void tabFotosShow();
    void tabFotosClose();
    void pnlFotoPaginaClick(BotaoPagina *pagina);
    void pnlFotoPaginaAntClick();
    void pnlFotoPaginaProxClick();
    void ScrollBoxImagensResize();
    void AbrirSubGrupo(int chaveFamilia);

    // The number of the page shown (1 when there is no page bar).
    int NumeroPaginaAtual() const;
    // The page buttons of the current group (at least the design one).
    int QuantidadePaginas() const;
    BotaoPagina *BotaoDaPagina(int numero) const;

    bool ImagensCarregadas = false;
    BotaoPagina *PaginaAtual = nullptr;
    QColor CorPaginaSelecionada;
    // The scroll box's size the tile positions were designed for.
    QSize TamanhoInicialImagens;

    QWidget *pnlImagens;
    QWidget *pnlTopoImagens;
    QPushButton *btnTipoImg;
    QLabel *imgDown;
    QWidget *pnlBuscaImg;
    QPushButton *btnGrupoEletro;
    QPushButton *btnGrupoPneuma;
    QPushButton *btnGrupoTest;
    QScrollArea *ScrollBoxImagens;
    QWidget *pnlFotos;
    QWidget *pnlRodapeImagens;
    QWidget *pnlPaginas;
    BotaoPagina *pnlFotoPaginaAnt;
    BotaoPagina *pnlFotoPaginaProx;
    BotaoPagina *pnlFotoPagina_1;
    QWidget *bvlFoto_1;
    ImagemDados *DBImage1;

    db::Dataset *tFotos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaTopo();
    void montaFotos();
    void montaPaginas();
    QWidget *tile(const char *prefixo, int n) const;
    void limpaFoto(int n);
    void preencheDaqui();
    void alternaBuscaImg();
    void posicionaGrupo();
    void dispoePaginas();
    void criaPagina(int numero);

    AreaAbas *m_abas;
    Estatisticas *m_estatisticas;
    std::array<QPoint, kFotosPorPagina> m_posicoesProjeto;
};
