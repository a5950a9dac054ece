// The record-by-record structure check of a declaration file and the loading of what it
// reads. It knows nothing of files on disk or of SQLite: it reads any QIODevice in blocks and
// hands rows to a LoadTarget, so the same code runs in the program and in the fuzz target.
#pragma once

#include "analysis/faulttable.h"
#include "analysis/loadtarget.h"
#include "base/cancel.h"
#include "base/interaction.h"
#include "declfile/layout.h"
#include "validation/referencelookup.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace paveno::analysis {

enum class Desfecho { Aceito, Falha, Interrompido };

struct ParametrosVerificacao {
  declfile::LayoutVersion versao = declfile::LayoutVersion::Current;
  QString anoBase;  // the caller's base year, four digits
  bool importacao = false;
  // The screen's Cancel button (or another thread) sets it; at the next record the check asks
  // whether to stop, as it does when the Interaction reports Cancel pressed.
  app::CancelToken* cancelar = nullptr;
};

struct ResultadoVerificacao {
  Desfecho desfecho = Desfecho::Aceito;
  int estabelecimentos = 0;
  int vinculos = 0;
  bool retificadora = false;  // the header declares a rectification
  // The layout version the file was read in (the current one unless its mark named another).
  const declfile::FormatVersion* formato = nullptr;
  QList<LinhaFalha> falhas;  // the fault's rows when desfecho is Falha
};

// Code -> description of the reference lists the loader copies into the staging rows, read
// once per analysis (the lists are small and fixed; a file may have a million links): the lists
// of the descriptions the definitions declare (LoadMap::listasDescricao, in its order), then
// the states' abbreviations by their code (siglaUf).
class Descricoes {
 public:
  explicit Descricoes(const validation::ReferenceLookup& ref);
  // The description of the code in the list, or an empty text.
  QString de(int tabela, QStringView codigo) const;
  // The same for a code as the file has it (Windows-1252).
  QString de(int tabela, QByteArrayView codigo) const;
  int siglaUf() const { return int(mapas_.size()) - 1; }

 private:
  std::vector<QHash<QString, QString>> mapas_;
  // The descriptions already found of codes of one to three digits (the lists' codes as a file
  // writes them), by width and number: every link asks for a few of them, and hashing a text for
  // each ask cost more than the rest of the link's check.
  struct Lembrada {
    QString descricao;
    bool achada = false;
  };
  mutable std::vector<std::vector<Lembrada>> porNumero_;
  // The last code asked of each list: the links of a file mostly repeat the same few codes.
  mutable std::vector<QString> ultimoCodigo_;
  mutable std::vector<QString> ultimaDescricao_;
};

class VerificadorEstrutura {
 public:
  VerificadorEstrutura(const validation::ReferenceLookup& ref, LoadTarget& destino, app::Interaction& ui);
  ~VerificadorEstrutura();
  VerificadorEstrutura(const VerificadorEstrutura&) = delete;
  VerificadorEstrutura& operator=(const VerificadorEstrutura&) = delete;

  // Checks and loads the device from its current position to its end. Progress runs from
  // progressoInicial to 100 (out of 100). Throws LeituraError when the device cannot be read.
  ResultadoVerificacao verificar(QIODevice& arquivo, const ParametrosVerificacao& parametros, int progressoInicial = 0);

 private:
  class Execucao;
  Descricoes descricoes_;
  LoadTarget& destino_;
  app::Interaction& ui_;
};

// A read error of the file under analysis; it reaches the calling screen.
class LeituraError : public std::exception {
 public:
  explicit LeituraError(QString mensagem) : mensagem_(std::move(mensagem)), what_(mensagem_.toUtf8()) {}
  const QString& mensagem() const { return mensagem_; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QString mensagem_;
  QByteArray what_;
};

// How a character of the file is shown in a fault row: as itself when it is printable
// (codes 32 to 126, or a letter of the code page), otherwise as two hexadecimal digits followed
// by "(hexadecimal)".
QString mostrarCaractere(char c);
QString emHexadecimal(char c);  // always the hexadecimal form
bool imprimivel(char c);        // codes 32 to 126
bool exibivel(char c);          // imprimivel, or a letter of the code page

}  // namespace paveno::analysis
