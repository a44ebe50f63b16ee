#pragma once

#include <QObject>

#include <functional>

class QLabel;

namespace db {
class AbstractDataset;
}

// The home page's own content: the link button that opens the maker's
// address or document, the technical-support picture that starts an e-mail,
// and the footer's privacy-policy label.
class ConteudoInicio : public QObject
{
    Q_OBJECT
public:
    ConteudoInicio(QLabel *imgBtn, QLabel *imgTec, QLabel *Label10, db::AbstractDataset *tParam,
                   QObject *parent = nullptr);

    void imgBtnClick();
    void imgTecClick();
    void Label10Click();

    std::function<void(int opcao)> contaOpcao;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLabel *m_imgBtn;
    QLabel *m_imgTec;
    QLabel *m_label10;
    db::AbstractDataset *m_tParam;
};
