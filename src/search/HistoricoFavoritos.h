#pragma once

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVector>

class BuscaRapida;
class Estatisticas;
class LocalTable;
class QLabel;
class QWidget;

namespace db {
class AbstractDataset;
}

// The search history and the favourites: two small lists beside the
// program, shown in the quick search's grid, with the star of the product
// views. Every change is written at once, merged under a lock file with what
// other copies sharing the folder wrote meanwhile.
class HistoricoFavoritos : public QObject
{
    Q_OBJECT
public:
    // tHist and tFav are open (the start-up opens and trims them). Icons the
    // search's home area already holds under the design names are taken
    // over; missing ones are created there.
    HistoricoFavoritos(BuscaRapida *busca, LocalTable *tHist, LocalTable *tFav, Estatisticas *estatisticas,
                       QObject *parent = nullptr);

    // Records a row opened from the search results or the history at the
    // top of the history.
    void RegistraAbertura(db::AbstractDataset *linha);

    void imgHistClick();
    void imgFavClick();
    void imgFavUpClick();
    void imgFavDownClick();
    void imgFavDelClick();
    void EscondeBotoesFavoritos();

    // The star of a product view: filled with Tag 1 when (ordem, chave) is a
    // favourite, else empty with Tag 0.
    void MarcaEstrela(QLabel *estrela, int ordem, int chave);
    // The star's click: removes the favourite or appends it at the end.
    void AlternaFavorito(QLabel *estrela, int ordem, const QString &texto, int chave, const QString &tipo);

    // Writes the list now, merged with the file's current rows under its
    // lock file.
    void Salva(LocalTable *lista);

    // The merge: rows in memory win; rows another copy added (in the file,
    // not in our last saved state) are kept; rows another copy deleted (in
    // our last state, not in the file, untouched here) go. Sorted by
    // IND_FAV_HIST, renumbered when two rows share a value.
    static QVector<QVariantList> MesclaListas(const QVector<QVariantList> &base,
                                              const QVector<QVariantList> &disco,
                                              const QVector<QVariantList> &memoria, int colOrdem,
                                              int colChave, int colIndice);

    LocalTable *tHist;
    LocalTable *tFav;
    QLabel *imgHist;
    QLabel *imgFav;
    QWidget *pnlFavBtns;
    QLabel *imgFavUp;
    QLabel *imgFavDown;
    QLabel *imgFavDel;
    // The star's hints: the action a click performs.
    QString FHintAdicionarFavorito;
    QString FHintRemoverFavorito;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraLista(LocalTable *lista, const QString &titulo, QLabel *rotuloVazio);
    bool localizaLinhaGrade(LocalTable *lista);
    void estrela(QLabel *estrela, bool cheia);
    QVector<QVariantList> linhas(LocalTable *lista) const;
    QVector<QVariantList> leArquivo(LocalTable *lista) const;
    void substitui(LocalTable *lista, const QVector<QVariantList> &novas);

    BuscaRapida *m_busca;
    Estatisticas *m_estatisticas;
    QHash<LocalTable *, QVector<QVariantList>> m_base;
    bool m_salvando = false;
    // A folder the user cannot write is reported once; the lists then live
    // in memory until the program closes.
    bool m_falhaGravacaoAvisada = false;
};
