// Compiled with code page 932 as the execution character set, so these
// literals are the Shift-JIS bytes the host expects.
#include "texts.h"

#include "contact.h"

const char PluginName[] = "Framewright Plugin.";

// Each maker line opens with an ideographic space, as the host's about box
// lays them out.
const char PluginExplanation[] = "スタイル変更プラグイン\r\n"
                                 "\r\n"
                                 "　Copyright (C) 2026 Framewright 開発チーム\r\n"
                                 "　URL    : " FRAMEWRIGHT_HOME_PAGE_TEXT "\r\n"
                                 "　E-Mail : " FRAMEWRIGHT_EMAIL_TEXT "\r\n";

const char OptionsMessage[] = "設定項目はありません。";
const char OptionsCaption[] = "確認";
