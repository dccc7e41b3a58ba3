#include "WebHost.h"

#include <emscripten.h>

#include <cstdlib>

#include "GameLimits.h"

// The page's side: Module.host, set by the page before the first call. Each waiting call
// resolves to the player's answer.
EM_JS(void, vtx_update_views, (), { if (Module.host) Module.host.update(); });
EM_JS(void, vtx_play_sound, (const char* path), {
  if (Module.host) Module.host.sound(UTF8ToString(path));
});
EM_ASYNC_JS(void, vtx_show_message, (const char* text), {
  await Module.host.message(UTF8ToString(text));
});
EM_ASYNC_JS(int, vtx_ask_yes_no, (const char* question), {
  return (await Module.host.yesNo(UTF8ToString(question))) ? 1 : 0;
});
// The chase as it stands (heading, health, guns, whether Fight is open); resolves to the
// choice: 0 Run, 1 Fight, 2 Stay.
EM_ASYNC_JS(int, vtx_chase_choice, (const char* heading, int health, int guns, int canFight), {
  return await Module.host.chase(UTF8ToString(heading), health, guns, !!canFight);
});
EM_JS(void, vtx_chase_state, (const char* heading, int health, int guns), {
  if (Module.host && Module.host.chaseState) Module.host.chaseState(UTF8ToString(heading), health, guns);
});
EM_JS(void, vtx_chase_over, (), { if (Module.host && Module.host.chaseOver) Module.host.chaseOver(); });
// Resolves to the name typed, or null when the player gave none.
EM_ASYNC_JS(char*, vtx_ask_name, (const char* name, const char* rank), {
  const answer = await Module.host.askName(UTF8ToString(name), UTF8ToString(rank));
  if (answer === null || answer === undefined) return 0;
  const size = lengthBytesUTF8(answer) + 1;
  const out = _malloc(size);
  stringToUTF8(answer, out, size);
  return out;
});

void WebHost::AppendLog(const std::string& text) {
  m_log += text;
  KeepNewestLog(m_log);
}

void WebHost::SetLogText(const std::string& text) {
  m_log = text;
  KeepNewestLog(m_log);
}

void WebHost::UpdateViews() { vtx_update_views(); }

void WebHost::ShowMessage(const std::string& text) { vtx_show_message(text.c_str()); }

bool WebHost::AskYesNo(const std::string& question) { return vtx_ask_yes_no(question.c_str()) != 0; }

ChaseChoice WebHost::ChooseInChase(const ChaseView& chase) {
  // The page answers 0 Run, 1 Fight or 2 Stay; anything else is asked again.
  for (;;) {
    switch (vtx_chase_choice(chase.heading.c_str(), chase.health, chase.guns,
                             chase.canFight ? 1 : 0)) {
      case 0: return ChaseChoice::Run;
      case 1: return ChaseChoice::Fight;
      case 2: return ChaseChoice::Stay;
      default: break;
    }
  }
}

void WebHost::ShowChase(const ChaseView& chase) {
  if (chase.over)
    vtx_chase_over();
  else
    vtx_chase_state(chase.heading.c_str(), chase.health, chase.guns);
}

bool WebHost::AskPlayerName(std::string& name, const std::string& rank) {
  char* answer = vtx_ask_name(name.c_str(), rank.c_str());
  if (!answer) return false;
  name = answer;
  std::free(answer);
  return true;
}

void WebHost::PlaySound(const std::string& relativePath) { vtx_play_sound(relativePath.c_str()); }
