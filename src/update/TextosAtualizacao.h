#pragma once

#include <QString>

// The translation of one of the update's own texts (its window, its run,
// the first-start screen). The dictionary lives in the catalogue, so before
// the first catalogue is installed an English or Spanish user would read
// Portuguese: these texts carry their three languages with them. The
// dictionary's own translation wins when it has one.
QString TraduzAtualizacao(const QString &portugues);

// A message of fetching or copying the update's files, made of a Portuguese
// template and its values, in the user's language; other texts unchanged.
QString TraduzMensagemAtualizacao(const QString &mensagem);
