#pragma once

// Named points inside the saving of state files where the fault tests stop
// or slow down a real process: CATALOGO_TESTE_MATA_EM="<point>[:<n>]" kills
// the process (SIGKILL) the n-th time it reaches the point (the first by
// default), CATALOGO_TESTE_PAUSA_EM="<point>:<ms>" sleeps there every time.
// Without these variables a point costs one comparison.
namespace pontosteste {

void Gravacao(const char *ponto);

} // namespace pontosteste
