#pragma once

#include <QDate>
#include <QObject>

#include <functional>

class QMenu;
class QAction;
class QWidget;

// The footer's "Capturar Tela" area: a press inside it and the release
// (wherever it happens) open the menu at the release point; the menu copies
// the main window's picture, saves it or mails it to technical assistance.
class CapturaRodape : public QObject
{
    Q_OBJECT
public:
    CapturaRodape(QWidget *principal, QWidget *pnlCapturar);

    QMenu *PopupMenu1;
    QAction *Copiarparareadetransferncia1;
    QAction *Salvarimagem1;
    QAction *Enviarporemail1;

    void Copiarparareadetransferncia1Click();
    void Salvarimagem1Click();
    void Enviarporemail1Click();

    // "TELKA" + the day "DD-MM-YY" + the extension.
    QString NomeImagem(const QString &extensao) const;
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };
    // The menu shown at a point of the screen (tests look instead).
    std::function<void(const QPoint &global)> mostraMenu;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool captura(const QString &arquivo);

    QWidget *m_principal;
    QWidget *m_painel;
    bool m_pressionado = false;
};
