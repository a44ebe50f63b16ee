#pragma once

#include <QDialog>

class QLabel;
class QFrame;
class QTimer;

// The closing screen: a borderless strip in the main window's bottom-right
// corner that counts down and then ends the program.
class TfrmFinaliza : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFinaliza(QWidget *owner = nullptr);

    // Seconds left; shown in lblCounter.
    void DefineSegundos(int segundos);
    int Segundos() const { return m_segundos; }

    // One tick of the countdown (every 1000 ms).
    void TimerTimer();

    QLabel *imgLogo = nullptr;
    QFrame *Linha = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblFinalizando = nullptr;
    QLabel *lblCounter = nullptr;
    QTimer *Timer = nullptr;

public slots:
    // Nobody closes it but its own countdown.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_segundos = 0;
};

// Shows the closing screen with the status text, ending the program about
// segundos seconds later. Modal when the program file's path contains
// "Catalogo". Returns the screen (not shown when there is no main window).
TfrmFinaliza *TelaFinaliza(int segundos, const QString &status);
