#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class ListaCompartilhada;
class LocalTable;

namespace db {
struct FieldDef;
}

// One row of the order list: the product (kind as the search orders it,
// key), what the user saw of it when adding it, the quantity and a note.
struct ItemPedido
{
    // Kinds of product a list row holds (the search's order numbers).
    enum Tipo
    {
        Peca = 1,
        Reparo = 2,
        Componente = 3
    };
    // What a catalogue update left of the product.
    static inline const QString Ativo{};
    static inline const QString Inativo = QStringLiteral("INATIVO");
    static inline const QString ForaMercado = QStringLiteral("FORA_MERCADO");
    static inline const QString Excluido = QStringLiteral("EXCLUIDO");

    int ordem = Peca;
    int chave = 0;
    QString numero;    // as displayed (formatted)
    QString descricao; // in the language of the last look-up
    double quantidade = 1;
    QString observacao;
    QString situacao;
};

// The order list a counter builds while looking products up: a small table
// beside the user's other lists, written on every change and merged under
// a lock file with what other copies sharing the folder wrote meanwhile.
// Adding a product already listed adds to its quantity; rows whose product
// a catalogue update withdrew stay, marked with their situation.
class ListaPedido : public QObject
{
    Q_OBJECT
public:
    // The file beside the user's history and favourites.
    static QString ArquivoPadrao();
    static QVector<db::FieldDef> Campos();

    explicit ListaPedido(const QString &arquivo, QObject *parent = nullptr);
    ~ListaPedido() override;

    // Opens the file, creating or repairing it as the favourites are (the
    // user is told; false when it cannot be used at all).
    bool Abre();
    bool aberta() const;

    QVector<ItemPedido> Itens() const;
    int Quantos() const;

    // Adds the product, or adds to its quantity when it is listed already
    // (a new note is appended to the old one). Returns the row.
    int Adiciona(const ItemPedido &item);
    // A kit with its parts: the kit's row and each part's, the part's
    // quantity in the kit times the kits ordered.
    void AdicionaReparo(const ItemPedido &reparo, const QVector<ItemPedido> &pecas);
    // A quantity must be above zero; false (and nothing changed) otherwise.
    bool AlteraQuantidade(int linha, double quantidade);
    void AlteraObservacao(int linha, const QString &observacao);
    void Remove(int linha);
    void Limpa();

    // Looks every row up in the catalogue again: number, description in
    // the current language and situation. consulta fills the item and
    // returns false for a product the catalogue no longer holds. Rows are
    // never dropped.
    void AtualizaDoCatalogo(const std::function<bool(ItemPedido &)> &consulta);

    // Reads what other copies wrote since the last save into the list.
    void Recarrega();

    // The list as a spreadsheet file: UTF-8, columns number, description,
    // quantity and note, with the language's separator and decimal mark.
    static QByteArray Csv(const QVector<ItemPedido> &itens, const QString &sufixoIdioma);
    // A quantity in the language's form ("1,5"; "1.5" in English).
    static QString TextoQuantidade(double quantidade, const QString &sufixoIdioma);
    // The kind's caption ("Peça", "Reparo", "Componente"), untranslated.
    static QString NomeTipo(int ordem);
    // The caption of a situation, untranslated (empty for an active one).
    static QString NomeSituacao(const QString &situacao);

signals:
    // The rows changed (here or by a merge).
    void mudou();

private:
    ItemPedido item(int linha) const;
    void grava(int linha, const ItemPedido &item);
    int acrescenta(const ItemPedido &item);
    int proximoIndice() const;
    void salva();

    LocalTable *m_tabela;
    ListaCompartilhada *m_gravacao = nullptr;
    bool m_falhaAvisada = false;
};
