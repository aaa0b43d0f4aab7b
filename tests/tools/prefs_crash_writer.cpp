// A child process for the preferences durability tests; the parent kills it with SIGKILL.
//   prefs_crash_writer FOLDER loop     writes frames until killed, printing each committed
//                                      frame number; continues from the stored frame
//   prefs_crash_writer FOLDER partial  commits one frame, writes more without EndFrame,
//                                      then kills itself
//   prefs_crash_writer FOLDER diskfull-crash|diskfull-retry
//                                      commits a frame while no file may grow (the disk is
//                                      "full"), prints what the store kept, then kills itself
//                                      or lifts the limit and commits again

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

#include "engine/platform/SqlitePreferencesStore.h"
#include "tests/tools/prefs_crash_frame.h"

namespace {

void WriteFrame(engine::PreferencesStore& store, int f) {
  for (int i = 0; i < prefs_crash::kIntKeys; ++i) store.SetInt(prefs_crash::IntKey(i), f);
  store.SetString(u"text", prefs_crash::Text(f));
  store.SetFloat(u"float", static_cast<float>(f));
  if (f % 2 != 0)
    store.SetInt(u"odd", f);
  else
    store.DeleteKey(u"odd");
  store.SetInt(u"frame", f);
}

int DiskFull(engine::SqlitePreferencesStore& store, bool crash) {
  int errors = 0;
  engine::Log::AddHook([&errors](engine::LogType type, const std::string&, const std::string&) {
    errors += type == engine::LogType::Error;
  });
  store.SetInt(u"before", 1);
  store.OnApplicationQuit();  // committed and the WAL emptied: the next commit must grow it

  // A write past the limit fails with EFBIG, as a full disk fails with ENOSPC.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit low = old;
  low.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &low);
  store.SetInt(u"a", 2);
  store.SetString(u"big", std::u16string(20000, u'b'));
  store.EndFrame(1.0 / 60);
  store.EndFrame(1.0 / 60);
  std::printf("errors %d pending %d a %d\n", errors, store.HasPendingWrites() ? 1 : 0, store.GetInt(u"a").value_or(-1));
  std::fflush(stdout);
  if (crash) std::raise(SIGKILL);

  setrlimit(RLIMIT_FSIZE, &old);
  store.EndFrame(1.0 / 60);
  std::printf("pending %d\n", store.HasPendingWrites() ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER loop|partial|diskfull-crash|diskfull-retry\n", argv[0]);
    return 2;
  }
  engine::SqlitePreferencesStore store(argv[1]);
  if (std::strcmp(argv[2], "partial") == 0) {
    store.SetInt(u"committed", 1);
    store.EndFrame(1.0 / 60);
    store.SetInt(u"committed", 2);
    store.SetInt(u"uncommitted", 3);
    std::raise(SIGKILL);
  }
  if (std::strncmp(argv[2], "diskfull-", 9) == 0) return DiskFull(store, std::strcmp(argv[2], "diskfull-crash") == 0);
  int f = store.GetInt(u"frame").value_or(0);
  // Bounded, in case the parent never kills it; a parent that went away ends it by SIGPIPE.
  for (int n = 0; n < 1000000; ++n) {
    WriteFrame(store, ++f);
    store.EndFrame(1.0 / 60);
    // Now and then a pause, so that kills also land in checkpoints and backups.
    if (f % 97 == 0) store.OnApplicationPause();
    std::printf("%d\n", f);
    std::fflush(stdout);
  }
  return 0;
}
