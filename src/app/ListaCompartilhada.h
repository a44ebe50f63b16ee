#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QVector>

#include <exception>

class LocalTable;

// Saves a list that several copies of the program share through one file
// (the history, the favourites): under the list's lock file, merged with what
// the other copies wrote since this copy last read or wrote the file. It
// never writes without the lock: while another copy holds it, it waits with
// the window responsive, and past that the change stays pending and is
// tried again a little later, at each further change and when the program
// ends.
class ListaCompartilhada : public QObject
{
    Q_OBJECT
public:
    // The table is open. What its file holds now is the state this copy read.
    explicit ListaCompartilhada(LocalTable *lista, QObject *parent = nullptr);
    ~ListaCompartilhada() override;

    LocalTable *lista() const { return m_lista; }

    // Writes the list now if the lock can be had, merged with the file;
    // otherwise leaves it pending. True when the file holds the list.
    bool Salva();
    bool pendente() const { return m_pendente; }

    // How long a save waits for the lock, and how long a pending change
    // waits before the next try (the tests shorten them).
    static void setEsperaTrava(int ms);
    static void setIntervaloNovaTentativa(int ms);

    // The merge, by the key (ORDEM, CHAVE): rows changed here win; rows
    // unchanged here take the file's version (their content and place);
    // rows another copy added are kept; rows another copy deleted and left
    // as they were here go. Sorted by the index column, renumbered when two
    // rows share a value.
    static QVector<QVariantList> Mescla(const QVector<QVariantList> &base, const QVector<QVariantList> &disco,
                                        const QVector<QVariantList> &memoria, int colOrdem, int colChave,
                                        int colIndice);

signals:
    // After each try: whether the file now holds the list.
    void tentativa(bool gravado);

private:
    bool salvaTravado();
    void salvaPendente();
    QVector<QVariantList> linhas() const;
    bool leArquivo(QVector<QVariantList> &linhas) const;
    void substitui(const QVector<QVariantList> &novas);
    void limpaTemporarios();

    QPointer<LocalTable> m_lista;
    QVector<QVariantList> m_base;
    QTimer m_novaTentativa;
    bool m_salvando = false;
    bool m_denovo = false;
    bool m_pendente = false;
    bool m_limpo = false;
};

// Tells the user, once (avisado), that a list's file could not be written
// and what that means for the list (consequencia, translated here).
void AvisaFalhaGravacao(bool &avisado, const QString &arquivo, const std::exception &erro,
                        const QString &consequencia);
