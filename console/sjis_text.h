// Compile-time conversion of the program's UTF-8 source texts into the
// Shift-JIS (CP932) bytes that the screens and files carry.
//   "ポジション練習"_sj   -> const char* to static Shift-JIS bytes, zero-terminated
// A character missing from the table below stops the build; a test checks every
// mapping here against iconv's CP932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "encoding/utf8.h"

namespace console {

// One mapped character: Unicode code point and its two Shift-JIS bytes.
struct SjisPair {
    char32_t code_point;
    std::uint16_t sjis;
};

// Characters outside the regular ranges (see to_sjis), sorted by code point.
inline constexpr SjisPair sjis_table[] = {
    {0x2026, 0x8163},  // …
    {0x2192, 0x81A8},  // →
    {0x25CF, 0x819C},  // ●
    {0x3000, 0x8140},  // 　
    {0x3001, 0x8141},  // 、
    {0x3002, 0x8142},  // 。
    {0x300C, 0x8175},  // 「
    {0x300D, 0x8176},  // 」
    {0x301C, 0x8160},  // 〜
    {0x309B, 0x814A},  // ゛
    {0x309C, 0x814B},  // ゜
    {0x30FB, 0x8145},  // ・
    {0x30FC, 0x815B},  // ー
    {0x4E00, 0x88EA},  // 一
    {0x4E0A, 0x8FE3},  // 上
    {0x4E0B, 0x89BA},  // 下
    {0x4E2D, 0x9286},  // 中
    {0x4E86, 0x97B9},  // 了
    {0x4ECA, 0x8DA1},  // 今
    {0x4ED8, 0x9574},  // 付
    {0x4EE5, 0x88C8},  // 以
    {0x4F59, 0x975D},  // 余
    {0x4F7F, 0x8E67},  // 使
    {0x4F8B, 0x97E1},  // 例
    {0x4FDD, 0x95DB},  // 保
    {0x5024, 0x926C},  // 値
    {0x5165, 0x93FC},  // 入
    {0x5168, 0x9153},  // 全
    {0x51FA, 0x8F6F},  // 出
    {0x5206, 0x95AA},  // 分
    {0x5207, 0x90D8},  // 切
    {0x5225, 0x95CA},  // 別
    {0x5236, 0x90A7},  // 制
    {0x524D, 0x914F},  // 前
    {0x5272, 0x8A84},  // 割
    {0x529B, 0x97CD},  // 力
    {0x52B9, 0x8CF8},  // 効
    {0x52D5, 0x93AE},  // 動
    {0x533A, 0x8BE6},  // 区
    {0x5358, 0x9250},  // 単
    {0x53C2, 0x8E51},  // 参
    {0x53CD, 0x94BD},  // 反
    {0x53EF, 0x89C2},  // 可
    {0x53F7, 0x8D86},  // 号
    {0x5408, 0x8D87},  // 合
    {0x540C, 0x93AF},  // 同
    {0x540D, 0x96BC},  // 名
    {0x542B, 0x8ADC},  // 含
    {0x56DE, 0x89F1},  // 回
    {0x56F3, 0x907D},  // 図
    {0x5747, 0x8BCF},  // 均
    {0x57FA, 0x8AEE},  // 基
    {0x5834, 0x8FEA},  // 場
    {0x5883, 0x8BAB},  // 境
    {0x5909, 0x95CF},  // 変
    {0x5916, 0x8A4F},  // 外
    {0x5927, 0x91E5},  // 大
    {0x592A, 0x91BE},  // 太
    {0x59CB, 0x8E6E},  // 始
    {0x5B57, 0x8E9A},  // 字
    {0x5B58, 0x91B6},  // 存
    {0x5B9F, 0x8EC0},  // 実
    {0x5C02, 0x90EA},  // 専
    {0x5C0F, 0x8FAC},  // 小
    {0x5C11, 0x8FAD},  // 少
    {0x5C65, 0x979A},  // 履
    {0x5E73, 0x95BD},  // 平
    {0x5EA6, 0x9378},  // 度
    {0x5F15, 0x88F8},  // 引
    {0x5F8C, 0x8CE3},  // 後
    {0x5FC5, 0x954B},  // 必
    {0x6210, 0x90AC},  // 成
    {0x623B, 0x96DF},  // 戻
    {0x6240, 0x8F8A},  // 所
    {0x624B, 0x8EE8},  // 手
    {0x6253, 0x91C5},  // 打
    {0x62BC, 0x899F},  // 押
    {0x63A8, 0x9084},  // 推
    {0x6570, 0x9094},  // 数
    {0x6587, 0x95B6},  // 文
    {0x65AD, 0x9266},  // 断
    {0x65B0, 0x9056},  // 新
    {0x65B9, 0x95FB},  // 方
    {0x65E5, 0x93FA},  // 日
    {0x660E, 0x96BE},  // 明
    {0x6642, 0x8E9E},  // 時
    {0x66DC, 0x976A},  // 曜
    {0x66F4, 0x8D58},  // 更
    {0x66F8, 0x8F91},  // 書
    {0x6700, 0x8DC5},  // 最
    {0x6708, 0x8C8E},  // 月
    {0x6709, 0x974C},  // 有
    {0x672A, 0x96A2},  // 未
    {0x672B, 0x9696},  // 末
    {0x672C, 0x967B},  // 本
    {0x679C, 0x89CA},  // 果
    {0x68D2, 0x965F},  // 棒
    {0x6A19, 0x9557},  // 標
    {0x6B63, 0x90B3},  // 正
    {0x6B74, 0x97F0},  // 歴
    {0x6B8B, 0x8E63},  // 残
    {0x6BB5, 0x9269},  // 段
    {0x6E2C, 0x91AA},  // 測
    {0x6E80, 0x969E},  // 満
    {0x6E96, 0x8F80},  // 準
    {0x70B9, 0x935F},  // 点
    {0x7167, 0x8FC6},  // 照
    {0x7248, 0x94C5},  // 版
    {0x74B0, 0x8AC2},  // 環
    {0x7528, 0x9770},  // 用
    {0x753B, 0x89E6},  // 画
    {0x756A, 0x94D4},  // 番
    {0x767D, 0x9492},  // 白
    {0x76EE, 0x96DA},  // 目
    {0x76F4, 0x92BC},  // 直
    {0x77E5, 0x926D},  // 知
    {0x793A, 0x8EA6},  // 示
    {0x79D2, 0x9562},  // 秒
    {0x79FB, 0x88DA},  // 移
    {0x7A2E, 0x8EED},  // 種
    {0x7A4D, 0x90CF},  // 積
    {0x7A7A, 0x8BF3},  // 空
    {0x7AEF, 0x925B},  // 端
    {0x7B97, 0x8E5A},  // 算
    {0x7D2F, 0x97DD},  // 累
    {0x7D42, 0x8F49},  // 終
    {0x7D4C, 0x8C6F},  // 経
    {0x7D50, 0x8C8B},  // 結
    {0x7DD1, 0x97CE},  // 緑
    {0x7DDA, 0x90FC},  // 線
    {0x7DF4, 0x97FB},  // 練
    {0x7E3E, 0x90D1},  // 績
    {0x7FD2, 0x8F4B},  // 習
    {0x8272, 0x9046},  // 色
    {0x82E6, 0x8BEA},  // 苦
    {0x82F1, 0x8970},  // 英
    {0x884C, 0x8D73},  // 行
    {0x8868, 0x955C},  // 表
    {0x8981, 0x9776},  // 要
    {0x89E3, 0x89F0},  // 解
    {0x8A00, 0x8CBE},  // 言
    {0x8A08, 0x8C76},  // 計
    {0x8A18, 0x8B4C},  // 記
    {0x8A31, 0x8B96},  // 許
    {0x8A9E, 0x8CEA},  // 語
    {0x8AA4, 0x8CEB},  // 誤
    {0x8AAC, 0x90E0},  // 説
    {0x8AAD, 0x93C7},  // 読
    {0x8D64, 0x90D4},  // 赤
    {0x8D77, 0x8B4E},  // 起
    {0x8EE2, 0x935D},  // 転
    {0x8FBC, 0x8D9E},  // 込
    {0x8FD1, 0x8BDF},  // 近
    {0x901F, 0x91AC},  // 速
    {0x9031, 0x8F54},  // 週
    {0x904E, 0x89DF},  // 過
    {0x9054, 0x9242},  // 達
    {0x9055, 0x88E1},  // 違
    {0x9078, 0x9149},  // 選
    {0x9332, 0x985E},  // 録
    {0x9375, 0x8CAE},  // 鍵
    {0x9577, 0x92B7},  // 長
    {0x9593, 0x8AD4},  // 間
    {0x9650, 0x8CC0},  // 限
    {0x9664, 0x8F9C},  // 除
    {0x9762, 0x96CA},  // 面
    {0x9805, 0x8D80},  // 項
    {0x9806, 0x8F87},  // 順
    {0x982D, 0x93AA},  // 頭
    {0x985E, 0x97DE},  // 類
    {0x9AD8, 0x8D82},  // 高
    {0x9CF4, 0x96C2},  // 鳴
    {0x9EC4, 0x89A9},  // 黄
    {0xFF01, 0x8149},  // ！
    {0xFF08, 0x8169},  // （
    {0xFF09, 0x816A},  // ）
    {0xFF0B, 0x817B},  // ＋
    {0xFF0C, 0x8143},  // ，
    {0xFF0E, 0x8144},  // ．
    {0xFF0F, 0x815E},  // ／
    {0xFF1A, 0x8146},  // ：
    {0xFF1B, 0x8147},  // ；
    {0xFF1C, 0x8183},  // ＜
    {0xFF1D, 0x8181},  // ＝
    {0xFF1E, 0x8184},  // ＞
    {0xFF1F, 0x8148},  // ？
    {0xFF3B, 0x816D},  // ［
    {0xFF3D, 0x816E},  // ］
};

// Shift-JIS code of a code point, 0 when it is not mapped. ASCII maps to one
// byte (the result is below 0x100); half-width katakana to A1..DF.
constexpr std::uint16_t to_sjis(char32_t cp) {
    if (cp < 0x80) return static_cast<std::uint16_t>(cp);
    if (cp >= 0xFF61 && cp <= 0xFF9F) return static_cast<std::uint16_t>(0xA1 + (cp - 0xFF61));
    if (cp >= 0x3041 && cp <= 0x3093) return static_cast<std::uint16_t>(0x829F + (cp - 0x3041));  // hiragana
    if (cp >= 0x30A1 && cp <= 0x30DF) return static_cast<std::uint16_t>(0x8340 + (cp - 0x30A1));  // katakana, before the 7F gap
    if (cp >= 0x30E0 && cp <= 0x30F6) return static_cast<std::uint16_t>(0x8380 + (cp - 0x30E0));
    if (cp >= 0xFF10 && cp <= 0xFF19) return static_cast<std::uint16_t>(0x824F + (cp - 0xFF10));  // full-width digits
    if (cp >= 0xFF21 && cp <= 0xFF3A) return static_cast<std::uint16_t>(0x8260 + (cp - 0xFF21));  // full-width A-Z
    if (cp >= 0xFF41 && cp <= 0xFF5A) return static_cast<std::uint16_t>(0x8281 + (cp - 0xFF41));  // full-width a-z
    for (const SjisPair& p : sjis_table)
        if (p.code_point == cp) return p.sjis;
    return 0;
}

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

// Fixed-capacity Shift-JIS text (never longer than its UTF-8 source).
template <std::size_t N>
struct SjisText {
    char bytes[N]{};
    std::size_t length = 0;
};

// Decodes the UTF-8 literal and encodes it as Shift-JIS; a malformed sequence or
// an unmapped character is a compile-time error (the throw is not a constant).
template <std::size_t N>
consteval SjisText<N> convert_utf8(const Utf8Literal<N>& in) {
    SjisText<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        const encoding::Utf8Char c = encoding::decode_utf8(std::string_view(in.bytes + i, N - 1 - i));
        if (c.length == 0) throw "text literal: malformed or truncated UTF-8";
        const char32_t cp = c.code;
        if (cp > 0xFFFF) throw "text literal: UTF-8 sequence the table cannot hold";
        i += c.length;
        const std::uint16_t s = to_sjis(cp);
        if (cp != 0 && s == 0) throw "text literal: character missing from sjis_table";
        if (s < 0x100) {
            out.bytes[out.length++] = static_cast<char>(s);
        } else {
            out.bytes[out.length++] = static_cast<char>(s >> 8);
            out.bytes[out.length++] = static_cast<char>(s & 0xFF);
        }
    }
    out.bytes[out.length] = '\0';
    return out;
}

template <Utf8Literal S>
inline constexpr auto sjis_storage = convert_utf8(S);

}  // namespace console

// "…"_sj: the Shift-JIS bytes of a UTF-8 literal, as a zero-terminated text in
// static storage. "…"_sjv: the same as a string_view.
template <console::Utf8Literal S>
consteval const char* operator""_sj() {
    return console::sjis_storage<S>.bytes;
}

template <console::Utf8Literal S>
consteval std::string_view operator""_sjv() {
    return std::string_view(console::sjis_storage<S>.bytes, console::sjis_storage<S>.length);
}
