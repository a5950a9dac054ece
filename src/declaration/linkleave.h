// The leave rules of an employment link: the three motives in order, their start and end dates
// (ddmm) and the total days away in the base year.
#pragma once

#include "declaration/linkvalues.h"

namespace paveno::declaration::link {

// Row i (0..2): its motive (an empty one counts as "00"); rows 2 and 3 also the order of the
// three, which blocks on the first motive.
VincVerdict motivo(const store::Record& v, int i);
VincVerdict sequenciaAfastamentos(const store::Record& v);
VincVerdict inicioAfastamento(const store::Record& v, int i, const LinkContext& c);
VincVerdict fimAfastamento(const store::Record& v, int i, const LinkContext& c);
VincVerdict diasAfastamento(const store::Record& v);
// Two periods that overlap (3634). For the save (periodo -1) every pair counts; leaving the end
// date of a period (0..2) judges only the pairs that period is part of. Either way the focus goes
// to the start of the later period of the first such pair, the box to correct, whose own exit
// does not judge the pair again.
VincVerdict afastamentosSobrepostos(const store::Record& v, int periodo = -1);
// The information shown after the first motive is accepted.
QString avisoInicioAfastamento();

}  // namespace paveno::declaration::link
