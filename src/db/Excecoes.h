#pragma once

// Errors the program raises itself, apart from the engine's: the one error
// handler shows them in a message box, never in the database error dialog.

#include <QString>
#include <stdexcept>

// A text that does not convert to the number or date the code needs.
class ErroConversao : public std::runtime_error
{
public:
    explicit ErroConversao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A division whose divisor is zero, raised where the code checks for it.
class DivisaoPorZero : public std::runtime_error
{
public:
    explicit DivisaoPorZero(const QString &mensagem = QStringLiteral("Division by zero"))
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
