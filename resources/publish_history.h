// Resource numbers of the publishing history, the re-publishing manager and
// the draft box. Dialog and control numbers are the product's; those marked
// "ours" are free numbers for the skin's close buttons and status texts.
#pragma once

// Publishing history (template 280)
#define IDD_PUBLISH_HISTORY 280
#define IDC_HIST_SELECT_ALL 1032  // "全选"
#define IDC_HIST_LABEL 1106       // title band with the record count
#define IDC_HIST_PUBLISH 1142     // "发布"
#define IDC_HIST_CLOSE_BUTTON 1143  // "关闭"
#define IDC_HIST_DELETE 1144      // "信息删除"
#define IDC_HIST_LIST 1145
#define IDC_HIST_DEAL 1146        // "设为成交"
#define IDC_HIST_REPUBLISH 1147   // "重发管理", hidden
#define IDC_HIST_TAKE 1263        // "历史使用"
#define IDC_HIST_CLOSE 1830       // ours: "x" on the band
#define IDC_HIST_STATUS 1831      // ours: progress of a request
#define IDC_HIST_DRAFTS 1835      // ours: "草稿箱"
#define IDC_HIST_EXPORT 1837      // ours: "导出"

// Re-publishing manager (template 572)
#define IDD_REPUBLISH_MANAGER 572
#define IDC_REPUB_DELETE 1032     // "删除"
#define IDC_REPUB_LIST 1059
#define IDC_REPUB_NOTICE 1198
#define IDC_REPUB_BAND 1832       // ours
#define IDC_REPUB_CLOSE 1833      // ours
#define IDC_REPUB_STOP_ALL 1834   // ours: "全部停止"

// Draft box (ours: template 1840)
#define IDD_DRAFT_BOX 1840
#define IDC_DRAFT_BAND 1841
#define IDC_DRAFT_CLOSE 1842
#define IDC_DRAFT_LIST 1843
#define IDC_DRAFT_TEXT 1844
#define IDC_DRAFT_SAVE 1845       // "保存修改"
#define IDC_DRAFT_SEND 1846       // "发送"
#define IDC_DRAFT_DELETE 1847     // "删除"
#define IDC_DRAFT_STATUS 1848
