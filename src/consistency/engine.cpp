// The consistency run: choice of establishments, counting pass and progress, the rules of every
// record in order, the cross-record rules, and the interruption question.
#include "consistency/engine.h"

#include "base/cancel.h"
#include "base/codigomensagem.h"
#include "base/referencenames.h"
#include "base/sharedvalues.h"
#include "consistency/achados.h"
#include "consistency/consulta.h"
#include "consistency/duplicados.h"
#include "consistency/findingstable.h"
#include "consistency/linha.h"
#include "consistency/regras.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "store/seathold.h"
#include "store/statement.h"
#include "store/tabledef.h"
#include "validation/checkdigits.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <functional>

namespace paveno::consistency {
namespace {

// References to the three table definitions one run reads: the responsible, the establishments and
// the links.
struct Tabelas {
  const store::TableDef& resp;
  const store::TableDef& emp;
  const store::TableDef& vinc;
};

// Staging picks the te8 definitions, otherwise the bd8 ones; every query of the run goes through
// the pair chosen here.
Tabelas tabelas(bool staging) {
  if (staging) return {store::te8Resp(), store::te8Emp(), store::te8Vinc()};
  return {store::bd8Resp(), store::bd8Emp(), store::bd8Vinc()};
}

template <store::TableFamily F>
QString q(store::Field<F> campo) {
  return store::quoted(campo.text());
}

// Parameters ?1, ?2 and ?3 are the year, the inscription and the prefix, and every caller binds
// them in that order; the birth-date query adds ?4 and ?5 after them.
QString ondeEstabelecimento() {
  return QStringLiteral("WHERE ") + q(vinc::AnBase) + QStringLiteral(" = ?1 AND ") + q(vinc::CoCgcCeiEstabelecimento) +
         QStringLiteral(" = ?2 AND ") + q(vinc::NuPrefixoEstabelecimento) + QStringLiteral(" = ?3");
}

// One establishment row as read, with its key: year, inscription and prefix joined with no
// separator.
struct Estabelecimento {
  LinhaEmp linha;
  QString chave;
};

// The establishments the run takes, in table order: the year filter and, in rectification mode,
// the rectification marks.
std::vector<Estabelecimento> leEstabelecimentos(const QSqlDatabase& db, const Tabelas& t,
                                                const OpcoesConsistencia& opcoes) {
  // Sorted by key, with rowid last so that rows with equal keys keep a fixed order; the list index
  // is what the selection's marks refer to.
  store::Statement leitor(db,
                          selectLinha(t.emp, QStringLiteral("ORDER BY ") + q(emp::AnBase) + QLatin1Char(',') +
                                                 q(emp::CoCgcCeiEstabelecimento) + QLatin1Char(',') +
                                                 q(emp::NuPrefixoEstabelecimento) + QStringLiteral(", rowid")),
                          store::Statement::Rows::Many);
  // The year filter compares the trimmed year text with the option's number as text.
  const QString ano = opcoes.ano ? QString::number(*opcoes.ano) : QString();
  const Selecao* sel = opcoes.selecao;
  std::vector<Estabelecimento> lista;
  while (leitor.step()) {
    Estabelecimento e;
    leitor.readRow(e.linha.lidos(t.emp));
    if (opcoes.ano && e.linha[emp::AnBase].trimmed() != ano) continue;
    e.chave = chaveEstabelecimento(e.linha[emp::AnBase], e.linha[emp::CoCgcCeiEstabelecimento],
                                   e.linha[emp::NuPrefixoEstabelecimento]);
    // In rectification mode an establishment with no entry among the rectified links is left out
    // entirely.
    if (sel && sel->retificacao && !sel->vinculosRetificados.contains(e.chave)) continue;
    lista.push_back(std::move(e));
  }
  return lista;
}

// The bar runs from 0 to 100; each checked record is one unit of work, and a hundredth of the
// counted work moves the bar one step.
class Progresso {
 public:
  // passo_ is the work per bar step. With a total of 250 the step is 2.5: the third call makes the
  // counter 3, which moves the bar one step and leaves 0.5. With a total of 50 each call moves it
  // two steps. With a total of 0 the first call fills it.
  Progresso(app::Interaction& ui, qint64 total) : ui_(ui), passo_(double(total) / 100.0) { ui_.progress(0, 100); }
  void avanca() {
    contador_ += 1.0;
    if (contador_ > passo_) {
      const double passos = passo_ > 0 ? std::floor(contador_ / passo_) : 100.0;
      barra_ = std::min<qint64>(100, barra_ + qint64(passos));
      contador_ = passo_ > 0 ? contador_ - passos * passo_ : 0.0;
    }
    ui_.progress(barra_, 100);
  }
  void fim() { ui_.progress(100, 100); }

 private:
  app::Interaction& ui_;
  double passo_;
  double contador_ = 0;
  qint64 barra_ = 0;
};

// Accepts only text that EhNumerico passes after trimming and that is at most 18 characters long,
// so the value always fits in a qint64; otherwise valor is left as it was.
bool numeroInteiro(QStringView texto, qint64& valor) {
  const QStringView t = texto.trimmed();
  if (!validation::EhNumerico(t) || t.size() > 18) return false;
  valor = t.toLongLong();
  return true;
}

// Trimmed, upper-cased state abbreviation to state code; a repeated abbreviation keeps the last
// row's code.
QHash<QString, QString> estadosPorSigla(const validation::ReferenceLookup& ref) {
  QHash<QString, QString> mapa;
  for (const validation::ReferenceRow& row : ref.rows(ref::TbUf::kName)) {
    mapa.insert(row.value(ref::TbUf::SgUf).trimmed().toUpper(), row.value(ref::TbUf::CoUf));
  }
  return mapa;
}

// Characters 4 to 7 of the closing date are compared with the base-year text. Any other year
// there, for a closed establishment, gives the base year plus one.
int anoReferencia(const LinhaEmp& est) {
  // A link of an establishment that closes in a later year is judged against that year.
  if (est[emp::InEncerramentoAtividade] == u"1" && est[emp::DaEncerramentoAtividade].mid(4, 4) != app::kAnoBaseTexto) {
    return app::kAnoBase + 1;
  }
  return app::kAnoBase;
}

// One run. The link, key and birth-date statements are prepared once in executa and rebound for
// each establishment; duplicados_ and vinculo_ are reused in the same way.
class Execucao {
 public:
  Execucao(app::Interaction& ui, const QSqlDatabase& db, const validation::ReferenceLookup& ref,
           const OpcoesConsistencia& opcoes)
      : ui_(ui), db_(db), ref_(ref), opcoes_(opcoes), tabelas_(tabelas(opcoes.staging)), ufs_(estadosPorSigla(ref)) {}

  int executa();

 private:
  bool confereEstabelecimento(const Estabelecimento& est);  // false when interrupted
  void confereResponsavel();

  app::Interaction& ui_;
  QSqlDatabase db_;
  const validation::ReferenceLookup& ref_;
  const OpcoesConsistencia& opcoes_;
  Tabelas tabelas_;
  QHash<QString, QString> ufs_;
  std::unique_ptr<Achados> achados_;
  std::unique_ptr<Progresso> progresso_;
  std::unique_ptr<store::Statement> vinculos_;
  std::unique_ptr<store::Statement> chaves_;
  std::unique_ptr<store::Statement> nascimentos_;
  Duplicados duplicados_;
  LinhaVinc vinculo_;  // the link being checked: its strings are reused from link to link
};

// Everything happens in one transaction. The old findings table is dropped before Achados is
// created, and the result is kInterrompida or the kErros/kAvisos bits.
int Execucao::executa() {
  store::Transaction transacao(db_);
  dropFindingsTable(db_);
  achados_ = std::make_unique<Achados>(db_);

  const std::vector<Estabelecimento> estabelecimentos = leEstabelecimentos(db_, tabelas_, opcoes_);
  const Selecao* sel = opcoes_.selecao;
  // With no selection every establishment is taken; otherwise index i must be marked, and an index
  // past the marks is not taken.
  auto escolhido = [sel](size_t i) {
    return !sel || (qsizetype(i) < sel->marcados.size() && sel->marcados[qsizetype(i)]);
  };

  // The count has six digits; the cap only keeps damaged rows of eighteen from overflowing the sum.
  constexpr qint64 kTetoTotal = 1'000'000'000'000'000'000;
  // Each chosen establishment counts 1 plus its declared link count, or 0 links when unreadable.
  // No term exceeds 10^18, so a sum capped at 10^18 stays within qint64.
  qint64 total = 0;
  for (size_t i = 0; i < estabelecimentos.size(); ++i) {
    if (!escolhido(i)) continue;
    qint64 vinculos = 0;
    if (!numeroInteiro(estabelecimentos[i].linha[emp::NuVinculosEstabelecimento], vinculos)) vinculos = 0;
    total = std::min(total + 1 + vinculos, kTetoTotal);
  }
  progresso_ = std::make_unique<Progresso>(ui_, total);

  // The responsible's rules run before any establishment, and they do not advance the bar.
  if (opcoes_.criticaResponsavel) confereResponsavel();

  // The links of an establishment are read by its key in key order; a staging table loaded by an
  // older folder may lack the index, and without one every establishment would read the whole table.
  store::ensureKeyIndex(db_, tabelas_.vinc, store::linkKey());
  // The same order serves the link query and the key query. Duplicados keeps its counts by
  // position in the key pass, so position n there is the nth link read here.
  const QString ordem = QStringLiteral(" ORDER BY ") + q(vinc::CoPisPasepEmpregado) + QLatin1Char(',') +
                        q(vinc::DaAdmissaoEmpregado) + QLatin1Char(',') + q(vinc::NoEmpregado) + QLatin1Char(',') +
                        q(vinc::NuSequencialRegistro);
  vinculos_ = std::make_unique<store::Statement>(db_, selectLinha(tabelas_.vinc, ondeEstabelecimento() + ordem),
                                                 store::Statement::Rows::Many);
  // Key fields only, so that the key index answers without reading the rows; in the order the
  // links are then checked, which the duplicate counts go by.
  chaves_ = std::make_unique<store::Statement>(
      db_,
      selectCampos(tabelas_.vinc, {vinc::CoPisPasepEmpregado, vinc::NoEmpregado, vinc::DaAdmissaoEmpregado},
                   ondeEstabelecimento() + ordem),
      store::Statement::Rows::Many);
  // When ?5 is NULL any name matches; the name is bound only for a PIS of zeros, which matches how
  // Duplicados keys its workers.
  const QString doTrabalhador = ondeEstabelecimento() + QStringLiteral(" AND ") + q(vinc::CoPisPasepEmpregado) +
                                QStringLiteral(" = ?4 AND (?5 IS NULL OR ") + q(vinc::NoEmpregado) +
                                QStringLiteral(" = ?5)");
  nascimentos_ = std::make_unique<store::Statement>(
      db_, selectCampos(tabelas_.vinc, {vinc::DaNascimentoEmpregado}, doTrabalhador));

  bool interrompida = false;
  for (size_t i = 0; i < estabelecimentos.size() && !interrompida; ++i) {
    if (escolhido(i)) interrompida = !confereEstabelecimento(estabelecimentos[i]);
  }
  // The shared statements are released once the last establishment is done or the run is
  // interrupted.
  vinculos_.reset();
  chaves_.reset();
  nascimentos_.reset();
  // Only a run that finished jumps the bar to 100.
  if (!interrompida) progresso_->fim();

  achados_->termina();
  const qint64 linhas = achados_->linhas();
  const int resultado = (achados_->houveErro() ? kErros : 0) | (achados_->houveAviso() ? kAvisos : 0);
  achados_.reset();
  // A run that found nothing leaves no table behind.
  if (linhas == 0) dropFindingsTable(db_);
  transacao.commit();
  return interrompida ? kInterrompida : resultado;
}

void Execucao::confereResponsavel() {
  // Only the first responsible row by rowid is checked; an empty table records nothing.
  store::Statement leitor(db_, selectLinha(tabelas_.resp, QStringLiteral("ORDER BY rowid LIMIT 1")));
  if (!leitor.step()) return;
  LinhaResp linha;
  leitor.readRow(linha.lidos(tabelas_.resp));
  leitor.reset();
  achados_->responsavel();
  RuleContext c{*achados_, ref_, opcoes_.analiseArquivo, ufs_};
  c.resp = &linha;
  for (const Rule& regra : regrasResponsavel()) regra.run(c);
}

// One step for the establishment itself, then an interruption check before any of its work.
bool Execucao::confereEstabelecimento(const Estabelecimento& est) {
  progresso_->avanca();
  if (app::interruptionRequested(ui_, opcoes_.cancelar)) return false;

  const LinhaEmp& e = est.linha;
  achados_->estabelecimento(e);
  RuleContext c{*achados_, ref_, opcoes_.analiseArquivo, ufs_};
  c.est = &e;
  // The seat holder is looked up only outside staging and only when InOpcaoAberta is not blank.
  if (!opcoes_.staging && !e[emp::InOpcaoAberta].trimmed().isEmpty()) {
    c.heldByAnotherSeat = store::establishmentHolder(
                              db_, {e[emp::AnBase], e[emp::CoCgcCeiEstabelecimento], e[emp::NuPrefixoEstabelecimento]})
                              .has_value();
  }
  for (const Rule& regra : regrasEstabelecimento()) regra.run(c);

  // Set after the establishment rules, so the year is prepared for the link rules.
  c.anoReferencia = anoReferencia(e);
  c.anoReferenciaTexto = QString::number(c.anoReferencia);
  const QString chaveAno = e[emp::AnBase];
  const QString& chaveInsc = e[emp::CoCgcCeiEstabelecimento];
  const QString& chavePrefixo = e[emp::NuPrefixoEstabelecimento];

  // The birth dates of one worker, asked only for workers with more than one link.
  duplicados_.limpa([&](const QString& pis, const QString& nome, const std::function<void(const QString&)>& cada) {
    // The statement is shared by every worker, so it is reset before binding and again after the
    // last row.
    nascimentos_->reset();
    nascimentos_->bind(1, chaveAno);
    nascimentos_->bind(2, chaveInsc);
    nascimentos_->bind(3, chavePrefixo);
    nascimentos_->bind(4, pis);
    if (validation::SoZeros(pis)) {
      nascimentos_->bind(5, nome);
    } else {
      nascimentos_->bindNull(5);
    }
    while (nascimentos_->step()) cada(nascimentos_->text(0));
    nascimentos_->reset();
  });
  // The key pass stops at the first link found out of order. The statement is then reset and every
  // key is read again from the start, this time counted by key.
  chaves_->reset();
  chaves_->bind(1, chaveAno);
  chaves_->bind(2, chaveInsc);
  chaves_->bind(3, chavePrefixo);
  bool emOrdem = true;
  while (emOrdem && chaves_->step()) {
    chaves_->readRow(duplicados_.chave());
    emOrdem = duplicados_.adiciona();
  }
  chaves_->reset();
  if (!emOrdem) {
    duplicados_.foraDeOrdem();
    while (chaves_->step()) {
      chaves_->readRow(duplicados_.chave());
      duplicados_.adicionaPorChave();
    }
    chaves_->reset();
  }
  // The counts must be closed before the first link is checked.
  duplicados_.fecha();
  c.duplicados = &duplicados_;

  const Selecao* sel = opcoes_.selecao;
  static const QSet<QString> kNenhum;
  const QSet<QString>* marcados = nullptr;
  // An establishment without rectified links gets the empty set, so none of its links is checked.
  if (sel && sel->retificacao) {
    const auto it = sel->vinculosRetificados.constFind(est.chave);
    marcados = it == sel->vinculosRetificados.cend() ? &kNenhum : &*it;
  }

  qint64 encontrados = 0;
  LinhaVinc& v = vinculo_;
  vinculos_->reset();
  vinculos_->bind(1, chaveAno);
  vinculos_->bind(2, chaveInsc);
  vinculos_->bind(3, chavePrefixo);
  // proximo() runs for every link read, skipped ones too, so the position stays aligned with the
  // key pass.
  while (vinculos_->step()) {
    ++encontrados;
    duplicados_.proximo();
    vinculos_->readRow(v.lidos(tabelas_.vinc));
    // The key must have the same form as chaveVinculo, the one the rectification marks use.
    if (marcados && !marcados->contains(chaveVinculo(v[vinc::CoPisPasepEmpregado], v[vinc::DaAdmissaoEmpregado],
                                                     v[vinc::NoEmpregado]))) {
      continue;
    }
    achados_->vinculo(v);
    c.vin = &v;
    for (const Rule& regra : regrasVinculo()) regra.run(c);
    c.vin = nullptr;
    progresso_->avanca();
    // Checked after each checked link; the statement is reset before leaving so that it is free
    // for the next run.
    if (app::interruptionRequested(ui_, opcoes_.cancelar)) {
      vinculos_->reset();
      return false;
    }
  }
  vinculos_->reset();

  // The establishment is set again after the links, before the two establishment-level findings
  // below.
  achados_->estabelecimento(e);
  // encontrados counts every link read, including those the rectification skipped.
  if (encontrados == 0 && e[emp::InVetuNegEstabelecimento] == u"0") {
    // Declared with employees, but none was keyed in.
    c.record(Gravidade::Erro, u"1673"_msg, {{u"0", u"1661"_msg}, {e[emp::InVetuNegEstabelecimento], u"1622"_msg}});
  }
  qint64 estrangeiros = 0;
  if (!numeroInteiro(e[emp::NuEstrangeirosEstabelec], estrangeiros)) estrangeiros = 0;
  // A warning when more than 4 links are found and the foreigners exceed a third of them, by
  // integer division. With 7 links and 3 foreigners, 7/3 = 2 < 3, so the warning is recorded.
  if (encontrados > 4 && estrangeiros > 0 && encontrados / 3 < estrangeiros) {
    const QString n = QString::number(encontrados);
    const QString f = QString::number(estrangeiros);
    c.record(Gravidade::Aviso, u"1670"_msg, {{n, u"1661"_msg}, {f, u"1659"_msg}});
  }
  return true;
}

}  // namespace

QString chaveEstabelecimento(QStringView anBase, QStringView inscricao, QStringView prefixo) {
  return anBase.toString() + inscricao.toString() + prefixo.toString();
}

// The parts are split by a unit separator. Only a PIS of zeros adds the name, cut to 30
// characters.
QString chaveVinculo(QStringView pis, QStringView admissao, QStringView nome) {
  QString chave = pis.toString() + QChar(0x1f) + admissao.toString();
  // The rectification wizard keeps only the first 30 characters of a name.
  if (validation::SoZeros(pis)) chave += QChar(0x1f) + nome.left(30).toString();
  return chave;
}

// The keys of the establishments a run with these options would take, with the same year and
// rectification filters but without the selection's marks.
QStringList estabelecimentosDaConsistencia(const QSqlDatabase& db, const OpcoesConsistencia& opcoes) {
  QStringList chaves;
  for (const Estabelecimento& e : leEstabelecimentos(db, tabelas(opcoes.staging), opcoes)) chaves << e.chave;
  return chaves;
}

int ExecutarConsistencia(app::Interaction& ui, const QSqlDatabase& db, const validation::ReferenceLookup& ref,
                         const OpcoesConsistencia& opcoes) {
  Execucao execucao(ui, db, ref, opcoes);
  return execucao.executa();
}

}  // namespace paveno::consistency
