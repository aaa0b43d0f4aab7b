// marrowby-backend: the game's back end on a loopback address (serve), and its operator's
// commands over the same database (admin).

#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "engine/core/Json.h"
#include "engine/net/BackendProtocol.h"
#include "server/Admin.h"
#include "server/BackendHttpServer.h"
#include "server/BackendService.h"
#include "server/OpenStore.h"

namespace {

// Turns a command line into either a running HTTP server or one operator command on a store, and
// its outcome into an exit code. main declares the option tree, parses it, folds --db into a store
// spec, then calls Serve or opens the store itself for a single admin function. Serve builds
// store, service and HTTP server in that order, each on the one before, and blocks until listening
// ends. The code's own checks give 2 for a refused command line and 1 for a store, bind or listen
// that failed.
constexpr int kUsageError = 2;

int Serve(const std::string& storeSpec, const std::string& host, int port, const std::string& titleId) {
  if (!server::IsLoopbackAddress(host)) {
    std::cerr << "marrowby-backend: --listen takes a loopback address only (127.0.0.1, ::1), not " << host << "\n";
    return kUsageError;
  }
  // SIGINT and SIGTERM are taken by one thread, which stops the server; every other thread
  // (the handlers the library starts included) keeps them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Done before this function starts a thread or opens the store, because a new thread inherits
  // its creator's mask. sigwait below also needs both signals blocked: otherwise their default
  // action would end the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // With SIGPIPE ignored, writing to a connection the client has closed fails with an error
  // instead of ending the process.
  signal(SIGPIPE, SIG_IGN);

  // Declared outside the try so they outlive it, and store before service: locals are destroyed in
  // reverse, so the service, built on *store, goes first.
  std::unique_ptr<server::Store> store;
  std::unique_ptr<server::BackendService> service;
  try {
    store = server::OpenStore(storeSpec);
    server::ServiceOptions options;
    options.titleId = titleId;
    service = std::make_unique<server::BackendService>(*store, options);
  } catch (const std::exception& error) {
    std::cerr << "marrowby-backend: " << error.what() << "\n";
    return 1;
  }
  server::BackendHttpServer http(*service);
  std::string error;
  const int bound = http.Bind(host, port, error);
  if (bound < 0) {
    std::cerr << "marrowby-backend: " << error << "\n";
    return 1;
  }
  // Printed only after Bind has succeeded. std::endl flushes, so a program reading through a pipe
  // gets the line at once.
  std::cout << engine::ToJsonText(engine::Json{{"listening", http.BaseUrl()}}) << std::endl;

  // Written by this thread and read by the stopper, hence atomic. It tells a signal that asks for
  // a stop from a wake-up after Listen has already returned.
  std::atomic<bool> listenEnded = false;
  std::thread stopper([&] {
    int signal = 0;
    // A signal that arrived since the mask was set is still pending, so sigwait returns with it at
    // once.
    sigwait(&stopSignals, &signal);
    // A stop asked before the listening loop runs is lost, and a signal can come as soon as
    // the address is printed: wait for the loop first.
    while (!listenEnded && !http.IsListening()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!listenEnded) http.Stop();
  });
  const bool served = http.Listen();
  // Set before the wake-up: the stopper would otherwise wait for a loop that has already ended,
  // and the join would hang.
  listenEnded = true;
  // Listen may also end by itself: wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // The lambda refers to locals of this function, so it must finish before they go; destroying an
  // unjoined std::thread would also call std::terminate.
  stopper.join();
  std::cerr << "marrowby-backend: stopped\n";
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"marrowby-backend: the game's back end (serve) and its operator's commands (admin)"};
  app.require_subcommand(1);

  // serve and admin bind the same two variables, which works because exactly one of them is
  // parsed.
  std::string db, storeSpec;
  std::string host = "127.0.0.1";
  int port = 0;
  std::string titleId{engine::backend::kTitleId};
  CLI::App* serve = app.add_subcommand("serve", "serve the back end on a loopback address");
  // Where the data lives: --db FILE is short for --store sqlite:FILE.
  const auto addStore = [&](CLI::App* command) {
    CLI::Option* file = command->add_option("--db", db, "SQLite database file (made when missing)");
    CLI::Option* spec = command->add_option("--store", storeSpec, "sqlite:FILE, or a postgresql:// address (PGHOST and libpq's other variables fill in what it leaves out)")
                            ->check([](const std::string& value) {
                              // CLI11 takes an empty string as a pass and any other text as the
                              // error message.
                              return server::IsStoreSpec(value) ? std::string()
                                                                : std::string("give sqlite:FILE or a postgresql:// address");
                            });
    // Giving both options is a parse error, so neither silently wins over the other.
    file->excludes(spec);
  };
  addStore(serve);
  serve->add_option("--listen", host, "loopback address to listen on")->capture_default_str();
  serve->add_option("--port", port, "port; 0 takes a free one")->capture_default_str()->check(CLI::Range(0, 65535));
  serve->add_option("--title-id", titleId, "title identifier the logins must send")->capture_default_str();

  CLI::App* admin = app.add_subcommand("admin", "change or count what the back end serves");
  addStore(admin);
  admin->require_subcommand(1);

  // Shared by the leaf commands below (file by import and publish, for example); one leaf runs per
  // process, so they can't clash.
  std::string key, value, file, item;
  long long cents = 0;
  CLI::App* titleData = admin->add_subcommand("title-data", "the title data");
  titleData->require_subcommand(1);
  CLI::App* tdSet = titleData->add_subcommand("set", "set KEY to VALUE");
  tdSet->add_option("KEY", key)->required();
  tdSet->add_option("VALUE", value)->required();
  CLI::App* tdUnset = titleData->add_subcommand("unset", "remove KEY");
  tdUnset->add_option("KEY", key)->required();
  CLI::App* tdImport = titleData->add_subcommand("import", "set every key of a JSON object of texts");
  tdImport->add_option("FILE", file)->required();
  CLI::App* tdGet = titleData->add_subcommand("get", "print the value of KEY");
  tdGet->add_option("KEY", key)->required();
  CLI::App* tdKeys = titleData->add_subcommand("keys", "print every key");

  std::string titleKey;
  CLI::App* publish = admin->add_subcommand("publish", "publish a content file under a title key");
  publish->add_option("FILE", file)->required();
  publish->add_option("--title-key", titleKey, "title-data key that is pointed at the file")->required();

  CLI::App* catalogue = admin->add_subcommand("catalogue", "the store's catalogue");
  catalogue->require_subcommand(1);
  CLI::App* catSet = catalogue->add_subcommand("set", "set ITEM's price in cents");
  catSet->add_option("ITEM", item)->required();
  catSet->add_option("CENTS", cents)->required()->check(CLI::NonNegativeNumber);
  CLI::App* catUnset = catalogue->add_subcommand("unset", "remove ITEM");
  catUnset->add_option("ITEM", item)->required();

  CLI::App* stats = admin->add_subcommand("stats", "counts of what the database holds");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first; exit prints the help and
    // returns 0.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // exit prints the message; its own return value is dropped so that every parse error ends with
    // 2.
    app.exit(e);
    return kUsageError;
  }

  // Neither option can be marked required, since either will do, so a missing store is caught here
  // for both subcommands.
  if (storeSpec.empty() && db.empty()) {
    std::cerr << "marrowby-backend: give the store: --db FILE or --store SPEC\n";
    return kUsageError;
  }
  // For example, --db farm.db becomes sqlite:farm.db.
  if (storeSpec.empty()) storeSpec = "sqlite:" + db;
  if (serve->parsed()) return Serve(storeSpec, host, port, titleId);

  std::unique_ptr<server::Store> store;
  try {
    store = server::OpenStore(storeSpec);
  } catch (const std::exception& error) {
    std::cerr << "marrowby-backend: " << error.what() << "\n";
    return 1;
  }
  std::ostream& out = std::cout;
  std::ostream& err = std::cerr;
  // Each command group requires one subcommand, so one of these tests matches after a successful
  // parse. Results go to out and messages to err, which keeps stdout usable in a pipe.
  if (tdSet->parsed()) return server::AdminTitleDataSet(*store, key, value, err);
  if (tdUnset->parsed()) return server::AdminTitleDataUnset(*store, key, err);
  if (tdImport->parsed()) return server::AdminTitleDataImport(*store, file, out, err);
  if (tdGet->parsed()) return server::AdminTitleDataGet(*store, key, out, err);
  if (tdKeys->parsed()) return server::AdminTitleDataKeys(*store, out);
  if (publish->parsed()) return server::AdminPublish(*store, file, titleKey, out, err);
  if (catSet->parsed()) return server::AdminCatalogueSet(*store, item, cents, err);
  if (catUnset->parsed()) return server::AdminCatalogueUnset(*store, item, err);
  if (stats->parsed()) return server::AdminStats(*store, out);
  return kUsageError;
}
