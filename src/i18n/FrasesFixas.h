#pragma once

#include <QStringList>

// The fixed phrases of the translators' phrase list, in three groups that
// the list takes at their own places.
const QStringList &FrasesFixasGrupoA();
const QStringList &FrasesFixasGrupoB();
const QStringList &FrasesFixasGrupoC();
