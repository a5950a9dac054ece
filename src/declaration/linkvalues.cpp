#include "declaration/linkvalues.h"

#include "app/format.h"
#include "app/sharedvalues.h"
#include "validation/checkdigits.h"

namespace paveno::declaration::link {

namespace {

bool allZeros(const QString& v) {
  const QString t = v.trimmed();
  return !t.isEmpty() && validation::SoZeros(t);
}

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
  if (!ok) return app::kAnoBase;
  return encerraAnoSeguinte ? ano + 1 : ano;
}

QString LinkContext::anoDesligamento() const {
  const QString ano = daEncerramento.mid(4, 4);
  if (daEncerramento.trimmed().isEmpty() || validation::SoZeros(daEncerramento.trimmed()) ||
      ano == app::kAnoBaseTexto) {
    return app::kAnoBaseTexto;
  }
  if (ano == QString::number(app::kAnoSeguinte)) return ano;
  return {};
}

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
  QString inscricao;
  if (c.tipoInscricao == u"1") {
    inscricao = QStringLiteral("CNPJ: ") + app::inscricaoParaExibicao(i, QStringLiteral("1"));
  } else {
    inscricao =
        QStringLiteral("CEI: ") + i.mid(2, 5) + QLatin1Char('.') + i.mid(7, 5) + QLatin1Char('-') + i.mid(12, 2);
  }
  return c.razao + QStringLiteral(" - ") + inscricao + QStringLiteral(" | Prefixo: ") + c.key.prefixo +
         QStringLiteral(" - Informações Referentes ao Empregado / Servidor");
}

QString valorExibido(const QString& stored) {
  const QString s = stored.trimmed();
  if (s.isEmpty() || validation::SoZeros(s) || !app::soDigitos(s)) {
    return s.isEmpty() || validation::SoZeros(s) ? QStringLiteral("0,00") : s;
  }
  const QString d = app::zerosEsquerda(s, qMax(9, int(s.size())));
  return app::valorParaExibicao(d.left(d.size() - 2) + QLatin1Char(',') + d.right(2)).trimmed();
}

QString valorArmazenado(const QString& shown, int width) {
  QString s = app::valorParaExibicao(shown).trimmed();
  if (s == u"Erro" || s.startsWith(QLatin1Char('-'))) s = shown.trimmed();
  s.remove(QLatin1Char('.'));
  s.remove(QLatin1Char(','));
  return s.size() >= width ? s : QString(width - s.size(), QLatin1Char('0')) + s;
}

ValorBox valorBox(const QString& text, int width) {
  ValorBox r;
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    r.armazenado = QString(width, QLatin1Char('0'));
    r.exibicao = QStringLiteral("0,00");
    return r;
  }
  const QString shown = app::valorParaExibicao(t).trimmed();
  if (shown == u"Erro" || shown.startsWith(QLatin1Char('-'))) {
    r.codigo = QStringLiteral("0040");
    return r;
  }
  r.exibicao = shown;
  r.armazenado = valorArmazenado(shown, width);
  if (r.armazenado.size() > width) r.codigo = QStringLiteral("0315");
  return r;
}

qint64 centavos(const QString& stored) {
  const QString s = stored.trimmed();
  if (s.isEmpty() || !app::soDigitos(s) || s.size() > 15) return 0;
  return s.toLongLong();
}

bool valorZero(const QString& v) {
  const QString t = v.trimmed();
  return t.isEmpty() || t == u"0,00" || validation::SoZeros(t);
}

QString zeros(const QString& text, int width) {
  const QString t = text.trimmed();
  return t.size() >= width ? t : QString(width - t.size(), QLatin1Char('0')) + t;
}

void paraTela(store::Record& row) {
  for (vinc::FieldId f : kVaziosQuandoZeros) {
    if (allZeros(row.value(f))) row.set(f, QString());
  }
  const QString serie = row.value(vinc::SeCartTrabEmpregado).trimmed();
  row.set(vinc::SeCartTrabEmpregado,
          serie.isEmpty() || validation::SoZeros(serie) ? QString() : zeros(serie, vinc::SeCartTrabEmpregado.width));
  if (allZeros(row.value(vinc::QtDiasAfas))) row.set(vinc::QtDiasAfas, QStringLiteral("000"));
  for (vinc::FieldId f : kCompetencias) {
    if (allZeros(row.value(f))) row.set(f, QStringLiteral("00"));
  }
}

void paraArmazenamento(store::Record& row) {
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
  row.set(vinc::NuSequencialRegistro, QStringLiteral("000000"));
  return row;
}

}  // namespace paveno::declaration::link
