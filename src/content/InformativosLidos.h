#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The read-bulletin list Info.dll beside the program, and its copy in
// memory: line 1 the read-up-to key, then the keys of newer bulletins the
// user opened, one decimal key per CR LF line. Copies of the program in one
// folder share the file, so every change is merged with what the other
// copies wrote, under a lock file, and the file is replaced atomically.
class InformativosLidos
{
public:
    // What a read of the file found.
    struct Leitura
    {
        bool existe = false;
        // Line 1 was not an integer (or the file was empty): the file
        // counts as damaged.
        bool danificado = false;
        // The integer lines, in file order (damaged: "0" in place of line 1).
        QStringList linhas;
    };

    explicit InformativosLidos(const QString &arquivo);

    const QString &arquivo() const { return m_arquivo; }
    bool Existe() const;
    static Leitura Le(const QString &arquivo);

    // The in-memory list (mInfo).
    const QStringList &linhas() const { return m_linhas; }
    void Acrescenta(int chave) { m_linhas << QString::number(chave); }
    void Substitui(const QStringList &linhas) { m_linhas = linhas; }
    // Replaces the in-memory list with the file's valid lines.
    Leitura Carrega();

    // Line 1 as an integer; with no line, everything counts as read.
    int ChaveLidos() const;
    // Lines 2 and following joined with ",", or "0" when there are none.
    QString ListaChaves() const;

    // Writes the in-memory list merged with the file as the other copies
    // left it. novaInstalacao gives the newest key of the language: it
    // stands for a file that is missing at that moment (a copy deleted it
    // once all bulletins were read). The merged list becomes the in-memory
    // one. Throws platform::PlatformError when the file cannot be written.
    void Grava(const std::function<int()> &novaInstalacao = {});
    // Deletes the file (under the lock).
    void Apaga();

    // The merge of two lists: the greater read-up-to key, then our keys
    // followed by those only the other list holds (above that key).
    static QStringList Mescla(const QStringList &nossas, const QStringList &deles);

private:
    QString m_arquivo;
    QStringList m_linhas;
};
