/*
 * Supplies what the link code shares: the establishment context the rules read, the screen
 * caption, and the conversions between shown and stored amounts. It also holds the two passes that
 * move a BD8Vinc row between its stored form and the form the screen edits. paraTela empties zero
 * placeholders when a row is loaded, and paraArmazenamento zero-fills codes, dates, counts and
 * hours before the row is written. novoVinculo builds the key fields of a fresh row.
 */
#include "declaration/linkvalues.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "validation/checkdigits.h"

namespace paveno::declaration::link {

namespace {

// A placeholder of zeros (blank is already nothing).
bool allZeros(const QString& v) { return !v.trimmed().isEmpty() && app::emptyOrZeros(v); }

// Fields whose placeholder of zeros means nothing typed yet.
constexpr vinc::FieldId kVaziosQuandoZeros[] = {vinc::AnChegadaEmpregado,
                                                vinc::NuCartTrabEmpregado,
                                                vinc::CoCpfEmpregado,
                                                vinc::CoNacionalidade,
                                                vinc::CoDeficienteFisico,
                                                vinc::CoInstrucao,
                                                vinc::CoTipoAdmissao,
                                                vinc::CoTipoSalarioContratual,
                                                vinc::CoCbo,
                                                vinc::CoMunicipioTrabalho,
                                                vinc::CoVinculo,
                                                vinc::CoCausaDesligamento,
                                                vinc::DaDesligamentoEmpregado,
                                                vinc::CoMotivoPrimAfas,
                                                vinc::DaInicioprimeiroAfas,
                                                vinc::DaFinalPrimeiroAfas,
                                                vinc::CoMotivoSeguAfas,
                                                vinc::DaInicioSegundoAfas,
                                                vinc::DaFinalSegundoAfas,
                                                vinc::CoMotivoTercAfas,
                                                vinc::DaInicioTerceiroAfas,
                                                vinc::DaFinalTerceiroAfas,
                                                vinc::CoCNPJSindical,
                                                vinc::CoCNPJPrimAssociativa,
                                                vinc::CoCNPJSegAssociativa,
                                                vinc::CoCNPJAssistencial,
                                                vinc::CoCNPJConfederativa,
                                                vinc::Me13AdiantamentoEmpregado,
                                                vinc::Me13ParcelaFinalEmpregado};

// Zero-filled to their width when stored.
constexpr vinc::FieldId kPreenchidos[] = {vinc::HoSemanaisEmpregado,
                                          vinc::AnChegadaEmpregado,
                                          vinc::NuCartTrabEmpregado,
                                          vinc::CoCpfEmpregado,
                                          vinc::CoCausaDesligamento,
                                          vinc::DaDesligamentoEmpregado,
                                          vinc::CoMotivoPrimAfas,
                                          vinc::DaInicioprimeiroAfas,
                                          vinc::DaFinalPrimeiroAfas,
                                          vinc::CoMotivoSeguAfas,
                                          vinc::DaInicioSegundoAfas,
                                          vinc::DaFinalSegundoAfas,
                                          vinc::CoMotivoTercAfas,
                                          vinc::DaInicioTerceiroAfas,
                                          vinc::DaFinalTerceiroAfas,
                                          vinc::QtDiasAfas,
                                          vinc::Me13AdiantamentoEmpregado,
                                          vinc::Me13ParcelaFinalEmpregado,
                                          vinc::QtCompBcoHoras,
                                          vinc::QtCompDissidio,
                                          vinc::QtCompGratificacoes};

}  // namespace

int LinkContext::anoReferencia() const {
  bool ok = false;
  const int ano = key.anBase.toInt(&ok);
  // The fallback program year is returned as is, never raised by one; a numeric base year is
  // raised by one only when encerraAnoSeguinte is set.
  if (!ok) return app::kAnoBase;
  return encerraAnoSeguinte ? ano + 1 : ano;
}

QString LinkContext::anoDesligamento() const {
  // daEncerramento is ddmmyyyy, so mid(4, 4) is the year. A blank or all-zero closing date, or one
  // in the base year, gives the base year; one in the following year gives that year; any other
  // year gives an empty text.
  const QString ano = daEncerramento.mid(4, 4);
  if (daEncerramento.trimmed().isEmpty() || validation::SoZeros(daEncerramento.trimmed()) ||
      ano == app::kAnoBaseTexto) {
    return app::kAnoBaseTexto;
  }
  if (ano == QString::number(app::kAnoSeguinte)) return ano;
  return {};
}

// The current establishment's values come first. The stored row supplies the closing data, CNAE
// and legal nature, and supplies name and registration type only when current left them empty.
// With emp null, those four stay empty.
LinkContext LinkContext::of(const CurrentEstablishment& current, const store::Record* emp) {
  LinkContext c;
  c.key = {current.anBase, current.inscricao, current.prefixo};
  c.razao = current.razao;
  c.tipoInscricao = current.tipoInscricao;
  c.encerraAnoSeguinte = current.encerraAnoSeguinte;
  if (emp) {
    c.inEncerramento = emp->value(store::emp::InEncerramentoAtividade);
    c.daEncerramento = emp->value(store::emp::DaEncerramentoAtividade);
    c.cnae = emp->value(store::emp::CoCnae2);
    c.natureza = emp->value(store::emp::CoNaturezaJuridica);
    if (c.razao.isEmpty()) c.razao = emp->value(store::emp::NoRazaoEstabelecimento);
    if (c.tipoInscricao.isEmpty()) c.tipoInscricao = emp->value(store::emp::InInscrEstabelecimento);
  }
  return c;
}

QString linkCaption(const LinkContext& c) {
  const QString& i = c.key.inscricao;
  // Anything but a CNPJ is named a CEI here.
  const app::Identifier kind = c.tipoInscricao == u"1" ? app::Identifier::Cnpj : app::Identifier::Cei;
  const QString inscricao = (kind == app::Identifier::Cnpj ? QStringLiteral("CNPJ: ") : QStringLiteral("CEI: ")) +
                            app::identifierForDisplay(kind, i);
  return c.razao + QStringLiteral(" - ") + inscricao + QStringLiteral(" | Prefixo: ") + c.key.prefixo +
         QStringLiteral(" - Informações Referentes ao Empregado / Servidor");
}

QString valorExibido(const QString& stored) { return app::amountForDisplay(stored); }

QString valorArmazenado(const QString& shown, int width) {
  // A parseable text goes through amountForStorage. Otherwise dots and commas are stripped and the
  // rest is left-padded, never truncated: a text that does not parse, such as "1.2x" at width 8,
  // becomes "0000012x".
  if (const auto c = app::parseTypedAmount(shown)) return app::amountForStorage(*c, width);
  // Not an amount: kept recognisable for the refusal rather than made into one.
  QString s = shown.trimmed();
  s.remove(QLatin1Char('.'));
  s.remove(QLatin1Char(','));
  return s.size() >= width ? s : QString(width - s.size(), QLatin1Char('0')) + s;
}

// A parse failure leaves both forms empty with code 0040. A stored form longer than width is still
// returned, with code 0315, so callers read codigo before armazenado, as avisoPrevio and
// valorContribuicao do.
ValorBox valorBox(const QString& text, int width) {
  ValorBox r;
  const auto c = app::parseTypedAmount(text);
  if (!c) {
    r.codigo = QStringLiteral("0040");
    return r;
  }
  r.exibicao = app::centavosForDisplay(*c);
  r.armazenado = app::amountForStorage(*c, width);
  if (r.armazenado.size() > width) r.codigo = QStringLiteral("0315");
  return r;
}

// Text that storedCentavos cannot read counts as 0 centavos, the same as a real zero.
qint64 centavos(const QString& stored) { return app::storedCentavos(stored).value_or(0); }

// True for empty or all-zero text and for text that parses as a zero amount, so it accepts both
// shown and stored forms.
bool valorZero(const QString& v) { return app::emptyOrZeros(v) || app::parseTypedAmount(v) == 0; }

// Never truncates: "1234" at width 2 stays "1234", while blank text becomes all zeros, e.g. "" at
// width 3 is "000".
QString zeros(const QString& text, int width) {
  const QString t = text.trimmed();
  return t.size() >= width ? t : QString(width - t.size(), QLatin1Char('0')) + t;
}

void paraTela(store::Record& row) {
  // Only non-blank all-zero values are emptied; a blank value stays blank.
  for (vinc::FieldId f : kVaziosQuandoZeros) {
    if (allZeros(row.value(f))) row.set(f, QString());
  }
  // The series becomes empty when blank or all zeros, and otherwise is padded to its width, so the
  // "00000" that paraArmazenamento stores for an empty series reads back as empty.
  const QString serie = row.value(vinc::SeCartTrabEmpregado).trimmed();
  row.set(vinc::SeCartTrabEmpregado,
          serie.isEmpty() || validation::SoZeros(serie) ? QString() : zeros(serie, vinc::SeCartTrabEmpregado.width));
  // Leave days and month counts keep a visible zero instead of being emptied: all zeros become
  // "000" or "00".
  if (allZeros(row.value(vinc::QtDiasAfas))) row.set(vinc::QtDiasAfas, QStringLiteral("000"));
  for (vinc::FieldId f : kCompetencias) {
    if (allZeros(row.value(f))) row.set(f, QStringLiteral("00"));
  }
}

void paraArmazenamento(store::Record& row) {
  // Each listed field is trimmed and left-padded, so a placeholder emptied on load goes back to
  // zeros. Fields emptied by paraTela but absent here, such as CoNacionalidade and the
  // contribution CNPJs, are stored as the screen leaves them.
  for (vinc::FieldId f : kPreenchidos) row.set(f, zeros(row.value(f), f.width));
  for (vinc::FieldId f : kHoras) row.set(f, zeros(row.value(f), f.width));
  const QString serie = row.value(vinc::SeCartTrabEmpregado).trimmed();
  row.set(vinc::SeCartTrabEmpregado, serie.isEmpty() ? QStringLiteral("00000") : serie);
}

store::Record novoVinculo(const LinkContext& c) {
  store::Record row(store::bd8Vinc());
  row.set(vinc::AnBase, c.key.anBase);
  row.set(vinc::CoCgcCeiEstabelecimento, c.key.inscricao);
  row.set(vinc::NuPrefixoEstabelecimento, c.key.prefixo);
  // The sequence number starts at "000000"; every other field keeps what a freshly built
  // store::Record holds.
  row.set(vinc::NuSequencialRegistro, QStringLiteral("000000"));
  return row;
}

}  // namespace paveno::declaration::link
