#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;

// The network self-update of a company installation: the program file lies
// in a shared folder (CaminhoProgramaRede) and every copy compares its own
// program file with it. When their times differ the copy takes the network
// program beside itself as CatalogoX, starts the swap script Atualiza.sh
// and ends; the script puts the new program in place once this copy has
// ended and opens it.
class AtualizacaoRede : public QObject
{
    Q_OBJECT
public:
    // timerAtuRede: the main window's TimerAtuRede, stopped and re-armed here.
    explicit AtualizacaoRede(QTimer *timerAtuRede, QObject *parent = nullptr);

    // One check (at creation of the main window, then by TimerAtuRede).
    void TimerAtuRedeTimer();
    // The check is off until the next start (no network program,
    // NAO_ATUALIZAR.TXT, an error, or the swap has started).
    bool Parada() const { return m_parada; }

    // The copy waiting for the swap beside the program file: its name with
    // "Catalogo" replaced by "CatalogoX" (ignoring case), or with "X"
    // appended when it has no such part.
    static QString ArquivoNovo(const QString &programa);
    // The swap script's text. It takes the program folder, the program's
    // file name, the new copy's file name and the ending copy's process id
    // as its arguments, so no name is ever read as a command.
    static QString TextoScript();
    // Copies origem to destino through a temporary name and checks the copy:
    // as long as the original (which did not change meanwhile), executable,
    // a program file of this product, with the original's modification time.
    // False with the reason; nothing is left at destino then.
    static bool CopiaPrograma(const QString &origem, const QString &destino, QString *erro);
    // The two modification times count as equal to the whole second, so
    // file systems that keep coarser times do not update again and again.
    static bool MesmaData(const QDateTime &a, const QDateTime &b);

private:
    // Steps 5 to 7; false when something failed before the swap started.
    bool comparaECopia();
    void para();

    QTimer *m_timer;
    bool m_parada = false;
};
