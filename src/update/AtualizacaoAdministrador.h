#pragma once

#include "app/Globais.h"
#include "i18n/Traduz.h"

// An installed catalogue (shared by every user of the machine) is updated by
// the system's administrator through a new installation, never by one user:
// a half-applied update would leave every user without a catalogue.
inline bool AtualizacaoReservadaAoAdministrador()
{
    return !LocaisDoPrograma().besidePrograma();
}

inline QString MensagemAtualizacaoAdministrador()
{
    return Traduz(QStringLiteral("Este catálogo está instalado para todos os usuários deste computador. "
                                 "A atualização deve ser feita pelo administrador do sistema."));
}
