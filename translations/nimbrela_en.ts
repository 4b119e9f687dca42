<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>analysis</name>
    <message>
        <location filename="../analysis/CapabilityText.cpp" line="+16"/>
        <source> 40MHz対応</source>
        <translation> 40MHz</translation>
    </message>
    <message>
        <location line="+26"/>
        <source> SU-BF送</source>
        <translation> SU-BFer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> SU-BF受</source>
        <translation> SU-BFee</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>拡張[</source>
        <translation>Ext[</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>BSS遷移(11v)</source>
        <translation>BSS transition(11v)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TWT要求</source>
        <translation>TWT requester</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TWT応答</source>
        <translation>TWT responder</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>BSS Color無効</source>
        <translation>BSS Color off</translation>
    </message>
    <message>
        <location filename="../analysis/Diagnosis.cpp" line="+17"/>
        <source>電波が弱い (RSSI &lt;= -75dBm)</source>
        <translation>weak signal (RSSI &lt;= -75dBm)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>チャンネル混雑 (同一chに4個以上)</source>
        <translation>crowded channel (4 or more on one ch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>チャンネル使用率が高い (&gt;= 60%)</source>
        <translation>busy channel (utilisation &gt;= 60%)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>接続端末数が多い (&gt;= 30台)</source>
        <translation>many stations (&gt;= 30)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>レガシー規格 (11a/b/g)</source>
        <translation>legacy PHY (11a/b/g)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>脆弱なセキュリティ (WEP/オープン)</source>
        <translation>weak security (WEP/open)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2.4GHzで広帯域 (80MHz以上)</source>
        <translation>wide channel on 2.4GHz (80MHz or more)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同一SSIDで電波競合 (ローミング境界)</source>
        <translation>radios of one SSID compete (roaming edge)</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <location filename="../app/CheckedOutput.cpp" line="+50"/>
        <source>nimbrela: 標準出力に書き込めません: </source>
        <translation>nimbrela: cannot write to standard output: </translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+40"/>
        <source>電波の取得元 (既定: nl80211)</source>
        <translation>radio source (default: nl80211)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>設定とログの置き場所</source>
        <translation>folder for the settings and logs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デモ環境の乱数の種 (既定: 1)</source>
        <translation>random seed of the demo (default 1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>キャプチャ再生の速さ (倍, 既定: 1)</source>
        <translation>capture replay speed (factor, default 1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力形式 (既定: table)</source>
        <translation>output format (default: table)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>スキャン回数 (既定: 1, 0 = 尽きるまで)</source>
        <translation>number of scans (default 1, 0 = no end)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>間隔 (ミリ秒, 既定: 1000, 0 = 待たない)</source>
        <translation>interval (ms, default 1000, 0 = no wait)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>並べ替えのキー (JSON のキー名)</source>
        <translation>sort key (a JSON key name)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>並べ替えを逆順にする</source>
        <translation>reverse the sort order</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新しい結果の通知ですぐ出力する</source>
        <translation>print new results the moment they come</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>問い合わせの回数 (既定: 0 = 止めるまで)</source>
        <translation>number of polls (default 0 = no end)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>待ち受けるアドレス (既定: 127.0.0.1:9877)</source>
        <translation>listen address (default 127.0.0.1:9877)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>測定値の sensor ラベル (既定: ホスト名)</source>
        <translation>sensor label of metrics (default: host)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>聞こえない BSS を外すスキャン数 (既定: 6)</source>
        <translation>scans until an unheard BSS goes (def. 6)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出す BSS の上限 (既定: 4096)</source>
        <translation>most BSSs exported (default 4096)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>階の名前</source>
        <translation>floor name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>測る場所 (メートル、何度でも)</source>
        <translation>place to measure (metres, repeatable)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>階がまだないとき、その図面</source>
        <translation>plan of the floor, if it is new</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>図面の縮尺 (1 ピクセルあたりのメートル)</source>
        <translation>plan scale (metres per pixel)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 点あたりのスキャン回数 (既定: 2)</source>
        <translation>scans per point (default: 2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全測定値を CSV で標準出力へ書く</source>
        <translation>write all measurements as CSV to stdout</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>この帯域の AP だけ</source>
        <translation>only APs in this band</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>この SSID の AP だけ</source>
        <translation>only APs with this SSID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>この BSSID だけ</source>
        <translation>only this BSSID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>地図から外す点の番号</source>
        <translation>point numbers left out of the map</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>書くファイル (.png、.csv、.pdf)</source>
        <translation>output file (.png, .csv, .pdf)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>格子の間隔 (m, 既定: CSV 0.25、PNG 0.05)</source>
        <translation>grid step (m, default CSV 0.25, PNG 0.05)</translation>
    </message>
    <message>
        <source>点の間の推定 (既定: model)</source>
        <translation>estimate between the points (default: model)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>点からこれより遠い所は不明 (m, 既定: 8)</source>
        <translation>unknown beyond this (m, default 8)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>色の範囲 (既定: 地図ごと)</source>
        <translation>colour range (default: per map)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表示の言語 (既定: 設定、なければ ja)</source>
        <translation>UI language (default: setting, else ja)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>この説明を表示する</source>
        <translation>show this help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>版を表示する</source>
        <translation>show the version</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>スキャン窓を開く</source>
        <translation>open the scan window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>窓なしでスキャンし、結果を標準出力へ書く</source>
        <translation>scan and write the results to standard output</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>prometheus 形式の sensor ラベル</source>
        <translation>sensor label of the prometheus format</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>窓なしで接続を追跡し、ローミングCSVを標準出力へ書く</source>
        <translation>follow the connection and write roaming CSV to standard output</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1回スキャンし、診断レポートを標準出力へ書く</source>
        <translation>scan once and write the diagnosis report to standard output</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>アダプタ詳細情報を標準出力へ書く</source>
        <translation>write the adapter details to standard output</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>現在の接続とフレーム数を標準出力へ書く</source>
        <translation>write the connection and frame counts to standard output</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>スキャンを続け、Prometheus 用の測定値を HTTP (/metrics) で出す</source>
        <translation>keep scanning and serve Prometheus metrics over HTTP (/metrics)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>スキャンの間隔 (ミリ秒, 既定: 10000)</source>
        <translation>scan interval (ms, default 10000)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>窓なしでサイト調査の点を記録し、測定値を書き出す</source>
        <translation>record site survey points and export the measurements</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>要求から読むまで (ミリ秒, 既定: 1000)</source>
        <translation>request to read (ms, default 1000)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>調査の地図を PNG、CSV か PDF に書く</source>
        <translation>write a survey map as PNG, CSV or PDF</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>スキャン窓</source>
        <translation> the scan window</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>使い方: nimbrela [コマンド] [オプション]
Wi-Fi のアクセスポイントを調べる。コマンドなしでスキャン窓を開く。

コマンド:
</source>
        <translation>Usage: nimbrela [COMMAND] [OPTIONS]
Survey Wi-Fi access points. Without a command, opens the scan window.

Commands:
</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>
スキャン窓のオプション:
</source>
        <translation>
Scan window options:
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
各コマンドのオプションは nimbrela コマンド --help で表示します。
</source>
        <translation>
For the options of a command: nimbrela COMMAND --help
</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>使い方: nimbrela %1%2 [オプション]</source>
        <translation>Usage: nimbrela %1%2 [OPTIONS]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>

オプション:
</source>
        <translation>

Options:
</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>使い方は %1 --help で表示します。</source>
        <translation>For usage: %1 --help</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>不明なコマンドです: </source>
        <translation>unknown command: </translation>
    </message>
    <message>
        <location line="+23"/>
        <source>--lang は ja か en です: </source>
        <translation>--lang takes ja or en: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>オプション %1 は%2では使えません</source>
        <translation>option %1 does not apply to%2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 は値を取りません</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../app/OwnOptions.cpp" line="+27"/>
        <source>オプション %1 に値がありません</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>不明な取得元です: </source>
        <translation>unknown source: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--data-dir にフォルダを指定してください</source>
        <translation>--data-dir needs a folder</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--seed は 0 以上の整数です: </source>
        <translation>--seed takes an integer of 0 or more: </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--replay-speed は正の数です: </source>
        <translation>--replay-speed takes a positive number: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>不明な出力形式です: </source>
        <translation>unknown output format: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>不明な並べ替えのキーです: </source>
        <translation>unknown sort key: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--count は 0 以上の整数です: </source>
        <translation>--count takes an integer of 0 or more: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--interval は 0 以上のミリ秒です: </source>
        <translation>--interval takes milliseconds, 0 or more: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--polls は 0 以上の整数です: </source>
        <translation>--polls takes an integer of 0 or more: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--listen は 127.0.0.1:9877 や [::1]:9877 の形です: </source>
        <translation>--listen takes the form 127.0.0.1:9877 or [::1]:9877: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--name にセンサー名を指定してください</source>
        <translation>--name needs a sensor name</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--stale-scans は 1 以上の整数です: </source>
        <translation>--stale-scans takes an integer of 1 or more: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--max-bss は 0 以上の整数です: </source>
        <translation>--max-bss takes an integer of 0 or more: </translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../app/HeatmapCommand.cpp" line="+48"/>
        <location filename="../app/SurveyCommand.cpp" line="+45"/>
        <source>不明な引数です: </source>
        <translation>unknown argument: </translation>
    </message>
    <message>
        <location filename="../app/DetailCommands.cpp" line="+61"/>
        <source>スキャン要求: </source>
        <translation>Scan request: </translation>
    </message>
    <message>
        <location filename="../app/GuiMain.cpp" line="+40"/>
        <source>[デモ環境: 無線アダプタなし] </source>
        <translation>[Demo: no wireless adapter] </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>nimbrela: 画面(ディスプレイ)が無いためウィンドウを開けません。ウィンドウ無しでスキャンするには nimbrela scan を使ってください。
</source>
        <translation>nimbrela: no display, so no window can open. To scan without a window, use nimbrela scan.
</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>nimbrela: 無線アダプタが見つからないため、デモ環境で起動します。
</source>
        <translation>nimbrela: no wireless adapter found; starting in the demo environment.
</translation>
    </message>
    <message>
        <location filename="../app/HeadlessScan.cpp" line="+238"/>
        <source>nimbrela: スキャン要求が受け付けられませんでした。保持されている結果を使います</source>
        <translation>nimbrela: the scan request was not accepted; using the cached results</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (理由: </source>
        <translation> (reason: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>nimbrela: 不明な出力形式です: </source>
        <translation>nimbrela: unknown output format: </translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../app/LinkCommand.cpp" line="+47"/>
        <location filename="../app/RoamCommand.cpp" line="+39"/>
        <location filename="../app/ServeCommand.cpp" line="+38"/>
        <location filename="../app/SurveyCommand.cpp" line="+105"/>
        <source>nimbrela: 無線アダプタが見つかりません
</source>
        <translation>nimbrela: no wireless adapter found
</translation>
    </message>
    <message>
        <location line="+42"/>
        <source># スキャン %1  %2  %3 AP</source>
        <translation># Scan %1  %2  %3 AP</translation>
    </message>
    <message>
        <location filename="../app/HeatmapCommand.cpp" line="-1"/>
        <location filename="../app/SurveyCommand.cpp" line="-106"/>
        <source>プロジェクトファイルを指定してください</source>
        <translation>give a project file</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/SurveyCommand.cpp" line="+47"/>
        <source>--floor で階の名前を指定してください</source>
        <translation>give the floor name with --floor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--map は signal、secondary、snr、overlap、rate、error、busy、tcp-down、tcp-up、jitter、loss、latency のどれかです</source>
        <translation>--map takes signal, secondary, snr, overlap, rate, error, busy, tcp-down, tcp-up, jitter, loss or latency</translation>
    </message>
    <message>
        <source>--estimator は model、idw、nearest のどれかです: </source>
        <translation>--estimator takes model, idw or nearest: </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--out は .png、.csv か .pdf のファイルです</source>
        <translation>--out takes a .png, .csv or .pdf file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--band は 2.4G、5G か 6G です: </source>
        <translation>--band takes 2.4G, 5G or 6G: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--bssid は 02:00:5E:00:00:01 の形です: </source>
        <translation>--bssid takes the form 02:00:5E:00:00:01: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--ssid と --bssid は一緒に使えません</source>
        <translation>--ssid and --bssid cannot be used together</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--exclude は点の番号をカンマで区切ります: </source>
        <translation>--exclude takes point numbers separated by commas: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--cell は 0.01 から 10 メートルです: </source>
        <translation>--cell takes 0.01 to 10 metres: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--reach は 0.5 から 100 メートルです: </source>
        <translation>--reach takes 0.5 to 100 metres: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--range は LOW,HIGH (LOW &lt; HIGH) です: </source>
        <translation>--range takes LOW,HIGH (LOW &lt; HIGH): </translation>
    </message>
    <message>
        <location line="+21"/>
        <source>nimbrela: PDF はウィンドウのある版 (nimbrela) で書けます。この版は PNG と CSV です
</source>
        <translation>nimbrela: PDF needs the build with windows (nimbrela); this build writes PNG and CSV
</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>nimbrela: 階がありません: </source>
        <translation>nimbrela: no such floor: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>nimbrela: %1 の地図: %2 点</source>
        <translation>nimbrela: %1 map: %2 points</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>、推定誤差 ±%1 %2</source>
        <translation>, estimated error ±%1 %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>nimbrela: 雑音の値がない点は %1 dBm と仮定しています</source>
        <translation>nimbrela: points without a noise value assume %1 dBm</translation>
    </message>
    <message>
        <location filename="../app/LinkCommand.cpp" line="-23"/>
        <source>接続</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>接続中</source>
        <translation>connected</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>未接続</source>
        <translation>not connected</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>信号品質</source>
        <translation>Signal quality</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RSSI(推定)</source>
        <translation>RSSI (estimated)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>受信速度</source>
        <translation>Rx rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>送信速度</source>
        <translation>Tx rate</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>送信フレーム</source>
        <translation>Tx frames</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>受信フレーム</source>
        <translation>Rx frames</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再送</source>
        <translation>Retries</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>送信失敗</source>
        <translation>Failed transmissions</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>復号失敗</source>
        <translation>Decrypt failures</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>リプレイ</source>
        <translation>Replays</translation>
    </message>
    <message>
        <location filename="../app/main.cpp" line="+80"/>
        <source>nimbrela: 不明なコマンドです: %1</source>
        <translation>nimbrela: unknown command: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>nimbrela: 不明なオプションです: %1</source>
        <translation>nimbrela: unknown option: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>nimbrela: この版にはウィンドウがありません。nimbrela scan を使ってください。
</source>
        <translation>nimbrela: this build has no windows; use nimbrela scan.
</translation>
    </message>
    <message>
        <location filename="../app/OwnOptions.cpp" line="-6"/>
        <source>不明なオプションです: </source>
        <translation>unknown option: </translation>
    </message>
    <message>
        <location filename="../app/RoamCommand.cpp" line="+3"/>
        <source>nimbrela: %1 の接続を追跡します</source>
        <translation>nimbrela: following the connection of %1</translation>
    </message>
    <message>
        <location filename="../app/ServeCommand.cpp" line="+19"/>
        <source>nimbrela: 取得元の終わりに達しました。最後の測定値を出し続けます
</source>
        <translation>nimbrela: the source has ended; serving the last measurements
</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>nimbrela: serve の --interval は %1 ミリ秒以上です</source>
        <translation>nimbrela: the --interval of serve is at least %1 ms</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>nimbrela: http://%1/metrics で測定値を出します (sensor=%2)</source>
        <translation>nimbrela: serving metrics at http://%1/metrics (sensor=%2)</translation>
    </message>
    <message>
        <location filename="../app/SourceFactory.cpp" line="+40"/>
        <source>nimbrela: 不明なオプションです: </source>
        <translation>nimbrela: unknown option: </translation>
    </message>
    <message>
        <location filename="../app/SurveyCommand.cpp" line="-38"/>
        <source>--at は X,Y (メートル) です: </source>
        <translation>--at takes X,Y (metres): </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--scale は 1 ピクセルあたりのメートル数 (正の数) です: </source>
        <translation>--scale takes metres per pixel (a positive number): </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--plan FILE には --scale M_PER_PX が要ります</source>
        <translation>--plan FILE needs --scale M_PER_PX</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--scans は 1 から 20 の整数です: </source>
        <translation>--scans takes an integer from 1 to 20: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>不明な書き出し形式です: </source>
        <translation>unknown export format: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--at X,Y か --export csv を指定してください</source>
        <translation>give --at X,Y or --export csv</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>図面を開けません: </source>
        <translation>cannot open the plan: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>図面は PNG、JPEG、SVG か PDF のファイルです: </source>
        <translation>a plan is a PNG, JPEG, SVG or PDF file: </translation>
    </message>
    <message>
        <location line="+14"/>
        <source>nimbrela: 階「%1」は既にあります。--plan は使いません</source>
        <translation>nimbrela: floor &quot;%1&quot; exists already; --plan is not used</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>nimbrela: 点 %1 を記録しました: %2 (%3, %4 m) %5 BSS</source>
        <translation>nimbrela: recorded point %1: %2 (%3, %4 m) %5 BSS</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>階がありません: </source>
        <translation>no such floor: </translation>
    </message>
    <message>
        <source>nimbrela: 点が階の外です: %1, %2 m (階「%3」は %4 × %5 m)</source>
        <translation>nimbrela: the point is off the floor: %1, %2 m (floor “%3” is %4 × %5 m)</translation>
    </message>
    <message>
        <source>nimbrela: 階「%1」に条件に合う測定がありません</source>
        <translation>nimbrela: no measurement on floor “%1” matches the selection</translation>
    </message>
    <message>
        <source>nimbrela: 階が広いため、地図のセルを %1 m にしました</source>
        <translation>nimbrela: the floor is large, so the map's cells are %1 m</translation>
    </message>
    <message>
        <source>--ap は 名前,X,Y,帯域 (2.4G+5G+6G)[,高さ] です: </source>
        <translation>--ap takes NAME,X,Y,BANDS (2.4G+5G+6G)[,HEIGHT]: </translation>
    </message>
    <message>
        <source>--material は 名前,2.4G,5G,6G の損失 (dB, 0–100) です: </source>
        <translation>--material takes NAME and the losses at 2.4G,5G,6G (dB, 0–100): </translation>
    </message>
    <message>
        <source>--max-aps は 1 から 200 の整数です: </source>
        <translation>--max-aps takes a whole number from 1 to 200: </translation>
    </message>
    <message>
        <source>--out には --map で地図の種類を指定してください</source>
        <translation>--out needs the kind of map with --map</translation>
    </message>
    <message>
        <source>--out は .png か .csv のファイルです</source>
        <translation>--out takes a .png or .csv file</translation>
    </message>
    <message>
        <source>--share は 0 より大きく 100 までの % です: </source>
        <translation>--share takes a percentage above 0 and up to 100: </translation>
    </message>
    <message>
        <source>--suggest は voice か data です: </source>
        <translation>--suggest takes voice or data: </translation>
    </message>
    <message>
        <source>--wall は X1,Y1,X2,Y2,材質 です: </source>
        <translation>--wall takes X1,Y1,X2,Y2,MATERIAL: </translation>
    </message>
    <message>
        <source>nimbrela: %1 の予測地図 (計画 AP %2 台) を書きました: %3</source>
        <translation>nimbrela: wrote the predicted %1 map (%2 planned APs): %3</translation>
    </message>
    <message>
        <source>nimbrela: 校正には、設置済みの計画 AP が測定された調査点が要ります</source>
        <translation>nimbrela: calibration needs survey points where installed planned APs were heard</translation>
    </message>
    <message>
        <source>予測の --map は signal、secondary、snr、overlap、rate のどれかです</source>
        <translation>--map of a prediction is one of signal, secondary, snr, overlap, rate</translation>
    </message>
    <message>
        <source>壁 %1 枚、計画 AP %2 台、距離の指数 %3</source>
        <translation>%1 walls, %2 planned APs, distance exponent %3</translation>
    </message>
    <message>
        <source>提案 (貪欲法と間引き): AP %1 台で「%2」を満たす面積 %3 % (目標 %4 %)</source>
        <translation>Suggestion (greedy, then pruned): %1 APs meet "%2" on %3 % of the area (target %4 %)</translation>
    </message>
    <message>
        <source>提案: 目標に届きません。--max-aps を増やしてください</source>
        <translation>Suggestion: the target is not reached; raise --max-aps</translation>
    </message>
    <message>
        <source>校正: 全 %1 点の測定 %2 件で当てはめ、誤差 %3 → %4</source>
        <translation>Calibration: fitted to %2 readings at all %1 points, error %3 → %4</translation>
    </message>
    <message>
        <source>校正: 点 %1 で当てはめ、別の点 %2 で検証した信号強度の誤差 (RMSE) %3 → %4</source>
        <translation>Calibration: fitted at %1 points, signal error (RMSE) at %2 other points %3 → %4</translation>
    </message>
    <message>
        <source>デモのオフィスの壁を使う</source>
        <translation>use the demo office's walls</translation>
    </message>
    <message>
        <source>デモのオフィスの AP を計画 AP にする</source>
        <translation>plan the demo office's APs</translation>
    </message>
    <message>
        <source>壁を足す (材質は concrete、glass など)</source>
        <translation>add a wall (MATERIAL: concrete, glass ...)</translation>
    </message>
    <message>
        <source>計画 AP を足す (帯域は 2.4G+5G+6G)</source>
        <translation>add a planned AP (BANDS: 2.4G+5G+6G)</translation>
    </message>
    <message>
        <source>材質の損失 (dB) を決める</source>
        <translation>set the losses of a material (dB)</translation>
    </message>
    <message>
        <source>階の調査に合わせてモデルを校正する</source>
        <translation>calibrate the model to the floor's survey</translation>
    </message>
    <message>
        <source>要件を満たす AP とチャネルを提案する</source>
        <translation>suggest APs and channels for a need</translation>
    </message>
    <message>
        <source>提案する AP の上限 (既定: 32)</source>
        <translation>most APs to suggest (default: 32)</translation>
    </message>
    <message>
        <source>要件を満たす面積の目標 (%, 既定: 95)</source>
        <translation>share of the area to meet (%, default: 95)</translation>
    </message>
    <message>
        <source>階の計画: 壁と計画 AP、校正、提案、予測地図</source>
        <translation>plan a floor: walls and APs, calibration, suggestion, predicted maps</translation>
    </message>
    <message>
        <source>測定でなく、階の計画から予測した地図を書く</source>
        <translation>write the map predicted from the plan</translation>
    </message>
    <message>
        <source>nimbrela: 階「%1」に計画がありません</source>
        <translation>nimbrela: floor "%1" has no planned design</translation>
    </message>
    <message>
        <source>AP の名前として読めない行です: </source>
        <translation>a line that is not an AP name: </translation>
    </message>
    <message>
        <source>AP の名前の表 (BSSID,名前) を取り込む</source>
        <translation>take in a table of AP names (BSSID,name)</translation>
    </message>
    <message>
        <source>AP の名前の表を CSV に書く</source>
        <translation>write the table of AP names as CSV</translation>
    </message>
    <message>
        <source>nimbrela: AP の名前 %1 件を取り込みました</source>
        <translation>nimbrela: took in %1 AP names</translation>
    </message>
    <message>
        <source>書けません: </source>
        <translation>cannot write: </translation>
    </message>
    <message>
        <source>読めません: </source>
        <translation>cannot read: </translation>
    </message>
    <message>
        <source>各点でこの iperf3 サーバと速度を測る</source>
        <translation>measure against this iperf3 server at each point</translation>
    </message>
    <message>
        <source>測る項目 (既定: すべて)</source>
        <translation>tests to run (default: all)</translation>
    </message>
    <message>
        <source>iperf の各測定の秒数 (既定: 5)</source>
        <translation>seconds of each iperf test (default: 5)</translation>
    </message>
    <message>
        <source>地図の種類 (signal、rate、tcp-down など)</source>
        <translation>kind of map (signal, rate, tcp-down, ...)</translation>
    </message>
    <message>
        <source>--iperf には --at X,Y が要ります</source>
        <translation>--iperf needs --at X,Y</translation>
    </message>
    <message>
        <source>--tests と --seconds には --iperf が要ります</source>
        <translation>--tests and --seconds need --iperf</translation>
    </message>
    <message>
        <source>--iperf は HOST か HOST:PORT です: </source>
        <translation>--iperf is HOST or HOST:PORT: </translation>
    </message>
    <message>
        <source>--tests は down、up、udp、latency をカンマで区切ります: </source>
        <translation>--tests is down, up, udp, latency separated by commas: </translation>
    </message>
    <message>
        <source>--seconds は 1 から %1 の整数です: </source>
        <translation>--seconds is a whole number from 1 to %1: </translation>
    </message>
    <message>
        <source>nimbrela: 点 %1: %2 を測っています (%3/%4、%5)</source>
        <translation>nimbrela: point %1: measuring %2 (%3/%4, %5)</translation>
    </message>
    <message>
        <source>点 %1: </source>
        <translation>point %1: </translation>
    </message>
    <message>
        <source>nimbrela: 中止しました</source>
        <translation>nimbrela: stopped</translation>
    </message>
    <message>
        <source>要件の速度・遅延の条件を変える</source>
        <translation>change a throughput or latency term of a requirement</translation>
    </message>
    <message>
        <source>--require は voice:jitter&lt;=30 や data:tcp-down&gt;=20 の形です: </source>
        <translation>--require is like voice:jitter&lt;=30 or data:tcp-down&gt;=20: </translation>
    </message>
    <message>
        <location filename="../app/ClientsCommand.cpp" line="+0"/>
        <source>nimbrela: clients の出力形式は csv、json か table です: </source>
        <translation>nimbrela: the clients formats are csv, json and table: </translation>
    </message>
    <message>
        <location filename="../app/ClientsCommand.cpp" line="+0"/>
        <source>nimbrela: この取得元はフレームを聞きません。capture:FILE か monitor:IFACE を使ってください
</source>
        <translation>nimbrela: this source hears no frames; use capture:FILE or monitor:IFACE
</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>クライアント</source>
        <translation>Client</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>信号(dBm)</source>
        <translation>Signal(dBm)</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>速度(Mbps)</source>
        <translation>Rates(Mbps)</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>フレーム</source>
        <translation>Frames</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>再送(%)</source>
        <translation>Retry(%)</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>最終(秒前)</source>
        <translation>Last(s ago)</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>接続していない端末 (プローブ要求)</source>
        <translation>Stations not associated (probe requests)</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>端末</source>
        <translation>Station</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>要求した SSID</source>
        <translation>SSIDs asked for</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>チャネルの通信時間</source>
        <translation>Air time per channel</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>通信時間(ms)</source>
        <translation>Air time(ms)</translation>
    </message>
    <message>
        <location filename="../app/ClientsOutput.cpp" line="+0"/>
        <source>使用率(%)</source>
        <translation>Busy(%)</translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>全フレームから AP ごとのクライアントと通信時間を書く</source>
        <translation>Write each AP&apos;s clients and the air time, from every frame</translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>出力形式 csv|json|table (既定: table)</source>
        <translation>Output format csv|json|table (default: table)</translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>報告の回数 (既定: 1, 0 = 止めるまで)</source>
        <translation>Reports (default: 1, 0 = until stopped)</translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>報告の間隔 (ミリ秒, 既定: 10000)</source>
        <translation>Time between reports (ms, default: 10000)</translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>monitor:IFACE のチャネル (既定: all)</source>
        <translation>channels of monitor:IFACE (default: all)</translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>1 チャネルの滞在 (ミリ秒, 既定: 200)</source>
        <translation>time on each channel (ms, default: 200)</translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>--channels は all、1,6,11 かチャネル番号です: </source>
        <translation>--channels is all, 1,6,11 or a channel number: </translation>
    </message>
    <message>
        <location filename="../app/CommandLine.cpp" line="+0"/>
        <source>--dwell は 20 から 10000 のミリ秒です: </source>
        <translation>--dwell is 20 to 10000 milliseconds: </translation>
    </message>
    <message>
        <location filename="../app/SourceFactory.cpp" line="+0"/>
        <source>モニタのチャネルか滞在時間が正しくありません: </source>
        <translation>the monitor&apos;s channels or dwell time are not right: </translation>
    </message>
</context>
<context>
    <name>common</name>
    <message>
        <location filename="../common/ApColumns.cpp" line="+19"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>帯域</source>
        <translation>Width</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>規格</source>
        <translation>PHY</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>無効</source>
        <translation>off</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>端末</source>
        <translation>STAs</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>端末数</source>
        <translation>Stations</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>使用率</source>
        <translation>Util</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>速度</source>
        <translation>Rate</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>稼働時間</source>
        <translation>Uptime</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>国</source>
        <translation>CC</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>まとめ</source>
        <translation>Grp</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>まとめ数</source>
        <translation>Group size</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>推定速度</source>
        <translation>Est.rate</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>診断</source>
        <translation>Diag</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IE能力</source>
        <translation>IE capabilities</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>電波強度</source>
        <translation>Signal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>リンク</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>リンク数</source>
        <translation>MLD links</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最終受信</source>
        <translation>Last seen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>品質</source>
        <translation>Quality</translation>
    </message>
    <message>
        <location filename="../common/FileWrite.cpp" line="+75"/>
        <source>ディスクの空きがありません</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ディスク使用量の上限に達しました</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイルが大きすぎます</source>
        <translation>file too large</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>書き込む権限がありません</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>読み取り専用のファイルシステムです</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>フォルダがありません</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>フォルダの代わりにファイルがあります</source>
        <translation>a file stands where a folder should be</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同じ名前のフォルダがあります</source>
        <translation>a folder of the same name exists</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>入出力エラーが起きました</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力先が閉じられました</source>
        <translation>the output was closed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>開いているファイルが多すぎます</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイル名が長すぎます</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <location filename="../common/LogWriteWatch.cpp" line="+20"/>
        <source>%1を書き込めません: %2</source>
        <translation>Cannot write the %1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1の書き込みを再開しました</source>
        <translation>Writing the %1 again</translation>
    </message>
    <message>
        <location filename="../common/ClientTexts.cpp" line="+0"/>
        <source> (ランダム)</source>
        <translation> (randomised)</translation>
    </message>
    <message>
        <location filename="../common/ClientTexts.cpp" line="+0"/>
        <source>(任意)</source>
        <translation>(any)</translation>
    </message>
    <message>
        <location filename="../common/ClientTexts.cpp" line="+0"/>
        <source>認証解除の嵐</source>
        <translation>deauth flood</translation>
    </message>
</context>
<context>
    <name>live</name>
    <message>
        <location filename="../live/LiveSession.cpp" line="+25"/>
        <source>1秒</source>
        <translation>1 s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2秒</source>
        <translation>2 s</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>接続中</source>
        <translation>Connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>   信号品質: </source>
        <translation>   Quality: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>RSSI(概算): </source>
        <translation>RSSI (est.): </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>受信: </source>
        <translation>Rx: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>送信: </source>
        <translation>Tx: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未接続</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(いずれのAPにも接続していません)</source>
        <translation>(not connected to any AP)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>[累積統計] 送信F: </source>
        <translation>[Totals] Tx frames: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  再送: </source>
        <translation>  Retries: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>  送信失敗: </source>
        <translation>  Failed: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[累積統計] 受信F: </source>
        <translation>[Totals] Rx frames: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  リプレイ: </source>
        <translation>  Replays: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  復号失敗: </source>
        <translation>  Decrypt failures: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>[ローミング] 累計 %1 回</source>
        <translation>[Roaming] %1 in all</translation>
    </message>
    <message>
        <location line="+46"/>
        <source> 切断</source>
        <translation> disconnected</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> 再接続 %1 %2dBm 瞬断%3s</source>
        <translation> reconnected %1 %2dBm after %3s</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> 接続 %1 %2dBm</source>
        <translation> connected %1 %2dBm</translation>
    </message>
    <message>
        <location line="+54"/>
        <source> === 試験開始 ===</source>
        <translation> === test started ===</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> === 試験停止 ===</source>
        <translation> === test stopped ===</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>[試験中] 経過 %1</source>
        <translation>[Testing] elapsed %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>[停止] 経過 %1</source>
        <translation>[Stopped] elapsed %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ローミング %1回</source>
        <translation>Roams %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> / 平均間隔 %1秒</source>
        <translation> / mean interval %1 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>切替時RSSI %1～%2dBm</source>
        <translation>RSSI at roam %1 to %2dBm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>瞬断 %1回</source>
        <translation>Drops %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> / 計 %1秒</source>
        <translation> / total %1 s</translation>
    </message>
    <message>
        <location filename="../live/LiveSession.h" line="+36"/>
        <source>ローミング試験 開始</source>
        <translation>Start roaming test</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ローミング試験 停止</source>
        <translation>Stop roaming test</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>試験停止中</source>
        <translation>Test stopped</translation>
    </message>
    <message>
        <location filename="../live/LiveWindow.cpp" line="+40"/>
        <source>リアルタイム接続情報</source>
        <translation>Live connection</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>更新間隔:</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>速度上限:</source>
        <translation>Rate max:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>CSV保存</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ローミング履歴 (時刻/間隔/RSSI前後/瞬断)</source>
        <translation>Roaming history (time/interval/RSSI before and after/drop)</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>保存するローミング試験データがありません。<byte value="xd"/>
「ローミング試験 開始」で計測してください。</source>
        <translation>No roaming test data to save.<byte value="xd"/>
Measure with &quot;Start roaming test&quot; first.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CSVを保存しました:<byte value="xd"/>
</source>
        <translation>CSV saved:<byte value="xd"/>
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CSV保存に失敗しました: </source>
        <translation>Saving the CSV failed: </translation>
    </message>
    <message>
        <location filename="../live/RealtimeGraphs.cpp" line="+61"/>
        <source>速度Mbps</source>
        <translation>Rate Mbps</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>受信 </source>
        <translation>Rx </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>送信 </source>
        <translation>Tx </translation>
    </message>
</context>
<context>
    <name>metrics</name>
    <message>
        <location filename="../metrics/MetricsHttpServer.cpp" line="+73"/>
        <source>待ち受けアドレスが正しくありません: </source>
        <translation>invalid listen address: </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 で待ち受けできません</source>
        <translation>cannot listen on %1</translation>
    </message>
</context>
<context>
    <name>monitor</name>
    <message>
        <location filename="../monitor/GraphGeometry.cpp" line="+152"/>
        <source> 圏外</source>
        <translation> out of range</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>[選] </source>
        <translation>[sel] </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>(このバンドのモニタ対象なし)</source>
        <translation>(nothing monitored in this band)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(モニタ対象なし。一覧でAPをクリック)</source>
        <translation>(nothing monitored; click an AP in the list)</translation>
    </message>
    <message>
        <location filename="../monitor/MonitorCsv.h" line="+32"/>
        <source>モニタログ</source>
        <translation>monitor log</translation>
    </message>
    <message>
        <location filename="../monitor/MonitorDrawing.cpp" line="+70"/>
        <source>圏外</source>
        <translation>out</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+13"/>
        <source>古</source>
        <translation>old</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+13"/>
        <source>最新</source>
        <translation>new</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>%1回</source>
        <translation>%1 scans</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>状態</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>圏内</source>
        <translation>in range</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>圏外!</source>
        <translation>OUT!</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>(モニタ対象なし)</source>
        <translation>(nothing monitored)</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>== イベントログ (圏外/復帰) ==</source>
        <translation>== Event log (out of range/back) ==</translation>
    </message>
    <message>
        <location filename="../monitor/MonitorSlots.cpp" line="+22"/>
        <source>圏外検出 (累計%1回)</source>
        <translation>Out of range (%1 times in all)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ch移動 %1→%2</source>
        <translation>Channel moved %1→%2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>帯域縮小 %1→%2MHz (干渉/フォールバック)</source>
        <translation>Width narrowed %1→%2MHz (interference/fallback)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>帯域拡大 %1→%2MHz</source>
        <translation>Width widened %1→%2MHz</translation>
    </message>
    <message>
        <location filename="../monitor/MonitorSlots.h" line="+52"/>
        <source>圏内復帰</source>
        <translation>Back in range</translation>
    </message>
    <message>
        <location filename="../monitor/MonitorWindow.cpp" line="+32"/>
        <source>Nimbrela - モニタ</source>
        <translation>Nimbrela - Monitor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>表示:</source>
        <translation>View:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>全解除</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>モニタログ保存</source>
        <translation>Save monitor log</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>モニタ対象</source>
        <translation>Monitored</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>方式1: 個別グラフ</source>
        <translation>Mode 1: one graph each</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>方式2: 重ね描き(色別)</source>
        <translation>Mode 2: overlaid (by colour)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>方式3: ch占有</source>
        <translation>Mode 3: channel occupancy</translation>
    </message>
    <message>
        <location filename="../monitor/ChannelView.h" line="+19"/>
        <source>Nimbrela - チャネル図</source>
        <translation>Nimbrela - Channels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(このバンドに表示中のAPなし)</source>
        <translation>(no AP shown in this band)</translation>
    </message>
    <message>
        <location filename="../monitor/ChannelViewWindow.cpp" line="+33"/>
        <source>バンド:</source>
        <translation>Band:</translation>
    </message>
    <message>
        <location filename="../monitor/ChannelBusyBars.h" line="+1"/>
        <source>棒: 実測のチャネル使用率 / AP: BSS Loadの申告値</source>
        <translation>Bars: measured channel use / AP: what its BSS Load says</translation>
    </message>
</context>
<context>
    <name>scan</name>
    <message>
        <location filename="../scan/ColumnList.h" line="+51"/>
        <source>(検出なし)</source>
        <translation>(none found)</translation>
    </message>
    <message>
        <location filename="../scan/Maintenance.cpp" line="+9"/>
        <source>BSSIDキャッシュ消去</source>
        <translation>Clear BSSID cache</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>完全クリア 最終確認</source>
        <translation>Full clear: final confirmation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>無線プロファイル削除</source>
        <translation>Delete Wi-Fi profiles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最終確認</source>
        <translation>Final confirmation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>プロファイル指定削除</source>
        <translation>Delete one profile</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>OSの無線スキャンキャッシュをクリアします。<byte value="xd"/>
<byte value="xd"/>
[はい]   = 完全クリア (Wi-Fi無線の再起動 + NetworkManager再起動)<byte value="xd"/>
           ※管理者権限が必要。一時的に無線が切断されます。<byte value="xd"/>
[いいえ] = 簡易クリア (内部リスト破棄 + 強制再スキャンのみ)<byte value="xd"/>
[キャンセル] = 中止</source>
        <translation>Clears the system&apos;s Wi-Fi scan cache.<byte value="xd"/>
<byte value="xd"/>
[Yes]    = full clear (restart the Wi-Fi radio + NetworkManager)<byte value="xd"/>
           Needs administrator rights; Wi-Fi drops for a moment.<byte value="xd"/>
[No]     = simple clear (drop the internal list + force a rescan)<byte value="xd"/>
[Cancel] = abort</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Wi-Fi無線とNetworkManagerを再起動します。<byte value="xd"/>
無線接続が一時的に切断されます。続行しますか?<byte value="xd"/>
<byte value="xd"/>
(管理者権限が必要です。権限が無い場合は失敗します)</source>
        <translation>Restarts the Wi-Fi radio and NetworkManager.<byte value="xd"/>
The Wi-Fi connection drops for a moment. Continue?<byte value="xd"/>
<byte value="xd"/>
(Needs administrator rights; fails without them)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>保存済みの無線プロファイル(接続設定)を削除します。<byte value="xd"/>
この操作はNetworkManagerの設定を変更します。<byte value="xd"/>
<byte value="xd"/>
[はい] = 全プロファイル削除<byte value="xd"/>
[いいえ] = 特定のSSIDを指定して削除<byte value="xd"/>
[キャンセル] = 中止</source>
        <translation>Deletes saved Wi-Fi profiles (connection settings).<byte value="xd"/>
This changes the settings of NetworkManager.<byte value="xd"/>
<byte value="xd"/>
[Yes] = delete every profile<byte value="xd"/>
[No] = delete the profile of one SSID<byte value="xd"/>
[Cancel] = abort</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>本当に全ての無線プロファイルを削除しますか?</source>
        <translation>Really delete every Wi-Fi profile?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>削除する無線プロファイルのSSIDを入力してください:</source>
        <translation>SSID of the Wi-Fi profile to delete:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>簡易クリアのみ実施 (完全クリアは中止)</source>
        <translation>Simple clear only (full clear aborted)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>printf &apos;%s&apos; &apos;続行するには Enter キーを押してください . . . &apos;; read -r _</source>
        <translation>printf &apos;%s&apos; &apos;Press Enter to continue . . . &apos;; read -r _</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>echo &apos;=== 無線(Wi-Fi)の再起動 ===&apos;
nmcli radio wifi off
sleep 2
nmcli radio wifi on
echo &apos;=== NetworkManager 再起動 ===&apos;
systemctl restart NetworkManager
echo &apos;=== 完了 (このウィンドウは閉じて構いません) ===&apos;</source>
        <translation>echo &apos;=== Restarting the Wi-Fi radio ===&apos;
nmcli radio wifi off
sleep 2
nmcli radio wifi on
echo &apos;=== Restarting NetworkManager ===&apos;
systemctl restart NetworkManager
echo &apos;=== Done (you may close this window) ===&apos;</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>echo &apos;=== 全ての無線プロファイルを削除 ===&apos;
uuids=$(nmcli -g UUID,TYPE connection show | sed -n &apos;s/:802-11-wireless$//p&apos;)
if [ -z &quot;$uuids&quot; ]; then echo &apos;無線プロファイルはありません&apos;; fi
for u in $uuids; do nmcli connection delete uuid &quot;$u&quot;; done</source>
        <translation>echo &apos;=== Deleting every Wi-Fi profile ===&apos;
uuids=$(nmcli -g UUID,TYPE connection show | sed -n &apos;s/:802-11-wireless$//p&apos;)
if [ -z &quot;$uuids&quot; ]; then echo &apos;No Wi-Fi profiles&apos;; fi
for u in $uuids; do nmcli connection delete uuid &quot;$u&quot;; done</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>printf &apos;=== 無線プロファイル [%s] を削除 ===\n&apos; &quot;$1&quot;
if [ &quot;$(nmcli -g connection.type connection show id &quot;$1&quot;)&quot; = 802-11-wireless ]; then
  nmcli connection delete id &quot;$1&quot;
else
  printf &apos;無線プロファイル [%s] が見つかりません\n&apos; &quot;$1&quot;
fi</source>
        <translation>printf &apos;=== Deleting Wi-Fi profile [%s] ===\n&apos; &quot;$1&quot;
if [ &quot;$(nmcli -g connection.type connection show id &quot;$1&quot;)&quot; = 802-11-wireless ]; then
  nmcli connection delete id &quot;$1&quot;
else
  printf &apos;Wi-Fi profile [%s] not found\n&apos; &quot;$1&quot;
fi</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>再スキャンを要求しました (数秒後に結果更新)</source>
        <translation>Rescan requested (results in a few seconds)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再スキャン要求に失敗しました</source>
        <translation>Rescan request failed</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>簡易クリア実施: 内部リスト破棄+再スキャン  </source>
        <translation>Simple clear: list dropped + rescan  </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>完全クリア実行 (Wi-Fi無線+NetworkManager再起動)  </source>
        <translation>Full clear running (Wi-Fi radio + NetworkManager restart)  </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>全プロファイル削除を実行しました</source>
        <translation>Deleting every profile</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>プロファイル [%1] の削除を実行しました</source>
        <translation>Deleting profile [%1]</translation>
    </message>
    <message>
        <location filename="../scan/Maintenance.h" line="+55"/>
        <source>コマンドを表示する端末プログラムが見つかりません。<byte value="xd"/>
x-terminal-emulator、gnome-terminal、konsole、xfce4-terminal、xterm などをインストールしてください。</source>
        <translation>No terminal program found to show the command.<byte value="xd"/>
Install x-terminal-emulator, gnome-terminal, konsole, xfce4-terminal, xterm or the like.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>nmcli が見つかりません。<byte value="xd"/>
この操作には NetworkManager (nmcli) が必要です。</source>
        <translation>nmcli not found.<byte value="xd"/>
This needs NetworkManager (nmcli).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>コマンドを開始できませんでした。</source>
        <translation>The command could not start.</translation>
    </message>
    <message>
        <location filename="../scan/MonitorTargets.cpp" line="+107"/>
        <source>全選択: %1件を追加 (計%2件)</source>
        <translation>Select all: %1 added (%2 in all)</translation>
    </message>
    <message>
        <location filename="../scan/MonitorTargets.h" line="+61"/>
        <source>全解除しました</source>
        <translation>All deselected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>モニタ対象はありません</source>
        <translation>Nothing is monitored</translation>
    </message>
    <message>
        <location filename="../scan/ScanCsvLog.h" line="+25"/>
        <source>CSVログ</source>
        <translation>CSV log</translation>
    </message>
    <message>
        <location filename="../scan/ScanTexts.cpp" line="+9"/>
        <source>非表示:</source>
        <translation>hidden:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>取得できません (無線I/F未検出?) </source>
        <translation>No results (no wireless interface?) </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>一覧クリア  </source>
        <translation>List cleared  </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>アダプタを切り替えました: </source>
        <translation>Adapter switched: </translation>
    </message>
    <message>
        <location filename="../scan/ScanTexts.h" line="+17"/>
        <source>停止中</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(無線アダプタなし)</source>
        <translation>(no wireless adapter)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>APを取得してから実行してください。</source>
        <translation>Scan for APs first.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>1秒</source>
        <translation>1 s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2秒</source>
        <translation>2 s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5秒</source>
        <translation>5 s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10秒</source>
        <translation>10 s</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>全RSSI</source>
        <translation>Any RSSI</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>-50以上</source>
        <translation>≥ -50</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>-60以上</source>
        <translation>≥ -60</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-70以上</source>
        <translation>≥ -70</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>-80以上</source>
        <translation>≥ -80</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>-90以上</source>
        <translation>≥ -90</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全暗号</source>
        <translation>Any security</translation>
    </message>
    <message>
        <location filename="../scan/ScanWindow.cpp" line="+85"/>
        <source>更新間隔:</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+334"/>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="-333"/>
        <source>CSVログ保存</source>
        <translation>Save CSV log</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>まとめ表示</source>
        <translation>Group</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>まとめ判定: BSSID末尾1バイトの許容差(1-32)</source>
        <translation>Grouping: tolerance of the last BSSID byte (1-32)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>フィルタ:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>この値より弱いAPを隠す(dBm)</source>
        <translation>Hide APs weaker than this (dBm)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>この暗号方式を使えるAPだけを表示</source>
        <translation>Show only APs that offer this protection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>一覧クリア</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>モニタ窓</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>推定SS:</source>
        <translation>Est. SS:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>診断レポート</source>
        <translation>Diagnosis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>サイト調査</source>
        <translation>Site survey</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>図面の上で歩いて測定し、電波の地図とレポートを作る</source>
        <translation>Walk a floor plan, measure, and make signal maps and a report</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>再スキャン</source>
        <translation>Rescan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>スキャン結果キャッシュを強制更新</source>
        <translation>Force a refresh of the scan cache</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全選択</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表示中のAPを全てモニタ対象に選択</source>
        <translation>Monitor every AP shown</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全解除</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全モニタ対象を解除</source>
        <translation>Stop monitoring every AP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ｷｬｯｼｭ消去</source>
        <translation>Clear cache</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OSの無線スキャンキャッシュをクリア(再スキャン/Wi-Fi無線/NetworkManager)</source>
        <translation>Clear the system&apos;s Wi-Fi scan cache (rescan/Wi-Fi radio/NetworkManager)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ﾘｱﾙﾀｲﾑ</source>
        <translation>Live</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>現在接続の受信/送信速度・信号品質・統計をリアルタイム表示</source>
        <translation>Live Rx/Tx rate, signal quality and statistics of the current connection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ｱﾀﾞﾌﾟﾀ情報</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>無線アダプタの詳細情報(状態/ch/無線/対応認証暗号)を表示</source>
        <translation>Wireless adapter details (state/ch/radio/auth and cipher pairs)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ﾌﾟﾛﾌｧｲﾙ削除</source>
        <translation>Del profile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存済み無線プロファイルを削除(nmcli)</source>
        <translation>Delete saved Wi-Fi profiles (nmcli)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>無線:</source>
        <translation>WLAN:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>使用する無線LANアダプタを選択</source>
        <translation>Choose the wireless adapter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>機器単位</source>
        <translation>By device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>まとめ表示でWi-Fi 7機器のリンク(同じMLDアドレス)を1行にまとめる</source>
        <translation>When grouping, show the links of a Wi-Fi 7 device (one MLD address) as one row</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>チャネル図</source>
        <translation>Channels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表示中の全APをチャネル軸に描く</source>
        <translation>Draw every AP shown on the channel axis</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>表示列(&amp;C)</source>
        <translation>&amp;Columns</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>すべて表示</source>
        <translation>Show all</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>表示の言語は次に起動したときから変わります。</source>
        <translation>The language changes at the next start.</translation>
    </message>
    <message>
        <location line="+246"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../scan/ScanWindow.cpp" line="+0"/>
        <source>ウィンドウ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <location filename="../scan/ScanWindow.cpp" line="+0"/>
        <source>クライアント(&amp;L)</source>
        <translation>C&amp;lients</translation>
    </message>
</context>
<context>
    <name>survey</name>
    <message>
        <source>推定: AP ごとの距離減衰モデルとクリギング、標準誤差 %1 dB を超える所は不明</source>
        <translation>Estimate: a path-loss model per AP with kriging; unknown where the standard error exceeds %1 dB</translation>
    </message>
    <message>
        <source>推定誤差</source>
        <translation>Standard error</translation>
    </message>
    <message>
        <source>指数 %1、1 m で %2 dBm、ばらつき %3 dB、%4 点</source>
        <translation>exponent %1, %2 dBm at 1 m, scatter %3 dB, %4 points</translation>
    </message>
    <message>
        <source>点が少なく距離の重み付け、%1 点</source>
        <translation>too few points for a fit: inverse-distance weighting, %1 points</translation>
    </message>
    <message>
        <location filename="../survey/MapPainter.cpp" line="+131"/>
        <location line="+24"/>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>雑音 -95 dBm を仮定</source>
        <translation>noise -95 dBm assumed</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>合格</source>
        <translation>pass</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>不合格</source>
        <translation>fail</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../survey/SurveyWindow.cpp" line="+714"/>
        <source>合格 %1%</source>
        <translation>Pass %1%</translation>
    </message>
    <message>
        <location filename="../survey/MapValues.cpp" line="+21"/>
        <source>信号強度</source>
        <translation>Signal strength</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>第2AP (ローミング)</source>
        <translation>Second AP (roaming)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>同一チャネル重複</source>
        <translation>Co-channel overlap</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>推定速度</source>
        <translation>Estimated rate</translation>
    </message>
    <message>
        <location filename="../survey/OutputFiles.cpp" line="+13"/>
        <source>画像が空です: </source>
        <translation>the image is empty: </translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../survey/SurveyReport.cpp" line="+273"/>
        <source>PNG を書けませんでした: </source>
        <translation>could not write the PNG: </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ファイルを書けませんでした: </source>
        <translation>could not write the file: </translation>
    </message>
    <message>
        <location filename="../survey/PlanPicture.cpp" line="+62"/>
        <source>画像を読めません</source>
        <translation>cannot read the image</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>SVG を読めません</source>
        <translation>cannot read the SVG</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+22"/>
        <location line="+12"/>
        <source>図面が大きすぎます</source>
        <translation>the plan is too large</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>PDF を読めません</source>
        <translation>cannot read the PDF</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>PDF にそのページがありません</source>
        <translation>the PDF has no such page</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>PDF のページを描けません</source>
        <translation>cannot draw the PDF page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>図面は PNG、JPEG、SVG か PDF のファイルです</source>
        <translation>a plan is a PNG, JPEG, SVG or PDF file</translation>
    </message>
    <message>
        <location filename="../survey/PointEditor.cpp" line="+10"/>
        <location filename="../survey/ProjectStore.cpp" line="+365"/>
        <location line="+12"/>
        <location line="+11"/>
        <source>点がありません: </source>
        <translation>no such point: </translation>
    </message>
    <message>
        <location filename="../survey/ProjectStore.cpp" line="-368"/>
        <source>Nimbrela の調査プロジェクトではありません: </source>
        <translation>not a Nimbrela survey project: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>プロジェクトファイルが壊れています: </source>
        <translation>the project file is damaged: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ファイルが見つかりません: </source>
        <translation>file not found: </translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+19"/>
        <source>ファイルを開けません: </source>
        <translation>cannot open the file: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>このプロジェクトは新しい版の Nimbrela で作られています (形式 %1、この版は %2 まで): %3</source>
        <translation>this project was made by a newer Nimbrela (format %1, this version reads up to %2): %3</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>ファイルに書き込めません: </source>
        <translation>cannot write to the file: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>プロジェクトを新しい形式にできませんでした: </source>
        <translation>could not upgrade the project to the new format: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ファイルが既にあります: </source>
        <translation>the file exists already: </translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+11"/>
        <source>ファイルを作れません: </source>
        <translation>cannot create the file: </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>プロジェクトを開けません: </source>
        <translation>cannot open the project: </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>プロジェクトを読めません: </source>
        <translation>cannot read the project: </translation>
    </message>
    <message>
        <location line="+89"/>
        <source>プロジェクトに書き込めませんでした: </source>
        <translation>could not write to the project: </translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+18"/>
        <source>同じ名前の階があります: </source>
        <translation>a floor of that name exists: </translation>
    </message>
    <message>
        <location line="-2"/>
        <source>階がありません: </source>
        <translation>no such floor: </translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+78"/>
        <source>階がありません</source>
        <translation>no such floor</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>点が既にあります: </source>
        <translation>the point exists already: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>点の記録が合いません</source>
        <translation>the point&apos;s readings do not match</translation>
    </message>
    <message>
        <location filename="../survey/Requirements.cpp" line="+9"/>
        <source>音声</source>
        <translation>Voice</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>データ</source>
        <translation>Data</translation>
    </message>
    <message>
        <location filename="../survey/SurveyReport.cpp" line="-242"/>
        <source>すべてのネットワーク</source>
        <translation>All networks</translation>
    </message>
    <message>
        <location line="+45"/>
        <location line="+228"/>
        <source>階 %1 — %2</source>
        <translation>Floor %1 — %2</translation>
    </message>
    <message>
        <location line="-226"/>
        <source>   推定誤差 ±%1 %2</source>
        <translation>   estimated error ±%1 %2</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>階 %1 — 受信した AP (%2)</source>
        <translation>Floor %1 — APs heard (%2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>帯域</source>
        <translation>Band</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最強 (dBm)</source>
        <translation>Strongest (dBm)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>推定位置 (m)</source>
        <translation>Estimated position (m)</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+7"/>
        <source>サイト調査レポート — </source>
        <translation>Site survey report — </translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+64"/>
        <location line="+13"/>
        <location line="+10"/>
        <source>PDF を書けませんでした: </source>
        <translation>could not write the PDF: </translation>
    </message>
    <message>
        <location line="-81"/>
        <source>対象: </source>
        <translation>Networks: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>補間: 近い測定点 %1 点から、%2 m より遠い所は不明</source>
        <translation>Interpolation: from the nearest %1 points; unknown farther than %2 m</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>階 %1: 測定点 %2 (無効 %3)、AP %4</source>
        <translation>Floor %1: %2 points (%3 left out), %4 APs</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>    %1 の推定誤差 ±%2 %3</source>
        <translation>    %1 estimated error ±%2 %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>    要件「%1」(%2): 合格 %3%</source>
        <translation>    Requirement &quot;%1&quot; (%2): pass %3%</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+30"/>
        <source>階 %1 — 要件「%2」 合格 %3%</source>
        <translation>Floor %1 — requirement &quot;%2&quot; pass %3%</translation>
    </message>
    <message>
        <location filename="../survey/SurveyWindow.cpp" line="-671"/>
        <source>サイト調査</source>
        <translation>Site survey</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>調査プロジェクト (*.nimsurvey)</source>
        <translation>Survey project (*.nimsurvey)</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+398"/>
        <source>プロジェクトを新規作成するか、開いてください</source>
        <translation>Create or open a project</translation>
    </message>
    <message>
        <location line="-387"/>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>階:</source>
        <translation>Floor:</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+259"/>
        <source>階の追加</source>
        <translation>Add floor</translation>
    </message>
    <message>
        <location line="-258"/>
        <location line="+311"/>
        <source>図面取込</source>
        <translation>Import plan</translation>
    </message>
    <message>
        <location line="-310"/>
        <source>PNG、JPEG、SVG、PDF の図面をこの階に取り込む</source>
        <translation>Import a PNG, JPEG, SVG or PDF plan for this floor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デモ図面</source>
        <translation>Demo plan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デモ環境の事務所 (40×25 m) をこの階の図面にする</source>
        <translation>Use the demo office (40×25 m) as this floor&apos;s plan</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+350"/>
        <source>縮尺設定</source>
        <translation>Set scale</translation>
    </message>
    <message>
        <location line="-349"/>
        <source>図面上の2点をクリックし、その距離を入力する</source>
        <translation>Click two points on the plan and enter their distance</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>止まって測定</source>
        <translation>Stop and measure</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>歩いて測定</source>
        <translation>Walk and measure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>歩き始めと曲がり角ごとにクリックし、一定の速さで歩く</source>
        <translation>Click at the start and at every corner; walk at a steady pace</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>スキャン回数:</source>
        <translation>Scans:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>歩行終了</source>
        <translation>End walk</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>レポート</source>
        <translation>Report</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全階の地図・要件・AP一覧の PDF と、地図ごとの PNG、全測定値の CSV を書く</source>
        <translation>Write a PDF with the maps, requirements and APs of every floor, a PNG per map and a CSV of every measurement</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>地図:</source>
        <translation>Map:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>対象:</source>
        <translation>Networks:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>色範囲:</source>
        <translation>Colour range:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>透明度:</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>AP位置</source>
        <translation>AP positions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>各BSSIDが最も強く聞こえた点の重心を推定位置として表示</source>
        <translation>Show each BSSID at the centre of the points where it was heard strongest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>要件:</source>
        <translation>Requirement:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>新しい調査プロジェクト</source>
        <translation>New survey project</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>調査プロジェクトを開く</source>
        <translation>Open survey project</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>新しいプロジェクトです。「階の追加」で階を作ってください</source>
        <translation>New project. Create a floor with &quot;Add floor&quot;</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>開きました: </source>
        <translation>Opened: </translation>
    </message>
    <message>
        <location line="+40"/>
        <source>すべてのAP</source>
        <translation>All APs</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>新しい階の名前:</source>
        <translation>Name of the new floor:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>階「%1」を追加しました。図面を取り込んでください</source>
        <translation>Floor &quot;%1&quot; added. Import its plan</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>デモ環境の事務所を図面にしました。測る場所をクリックしてください</source>
        <translation>The demo office is the plan. Click where to measure</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>図面を開く</source>
        <translation>Open plan</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>図面 (*.png *.jpg *.jpeg *.svg *.pdf)</source>
        <translation>Plans (*.png *.jpg *.jpeg *.svg *.pdf)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>図面を開けません: </source>
        <translation>cannot open the plan: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>図面は PNG、JPEG、SVG か PDF のファイルです: </source>
        <translation>a plan is a PNG, JPEG, SVG or PDF file: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>取り込むページ (1〜%1):</source>
        <translation>Page to import (1-%1):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>そのページはありません: </source>
        <translation>no such page: </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>図面を取り込みました。「縮尺設定」で縮尺を決めてください</source>
        <translation>Plan imported. Set its scale with &quot;Set scale&quot;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>縮尺: 距離の分かっている2点を図面上でクリックしてください</source>
        <translation>Scale: click two points of known distance on the plan</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>縮尺: 2点目をクリックしてください</source>
        <translation>Scale: click the second point</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>2点間の実際の距離 (m):</source>
        <translation>Real distance between the points (m):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>縮尺の設定をやめました</source>
        <translation>Scale not set</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>距離は正の数で入力してください: </source>
        <translation>enter the distance as a positive number: </translation>
    </message>
    <message>
        <location line="+14"/>
        <source>縮尺を設定しました: 1 ピクセル = %1 cm</source>
        <translation>Scale set: 1 pixel = %1 cm</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>「階の追加」で階を作ってください</source>
        <translation>Create a floor with &quot;Add floor&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>「縮尺設定」で図面の縮尺を決めてから測定してください</source>
        <translation>Set the plan scale with &quot;Set scale&quot; before measuring</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>測定中です。終わるまで待つか「中止」してください</source>
        <translation>Measuring. Wait for the end or &quot;Cancel&quot;</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>歩行中: 曲がり角ごとにクリックし、最後に「歩行終了」</source>
        <translation>Walking: click at every corner, then &quot;End walk&quot;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>測定中: (%1, %2 m)</source>
        <translation>Measuring: (%1, %2 m)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>歩行中: スキャン %1 回</source>
        <translation>Walking: %1 scans</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>点 %1 を記録しました (%2 BSS)</source>
        <translation>Point %1 recorded (%2 BSS)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>歩行を終えました: %1 点を記録しました</source>
        <translation>Walk ended: %1 points recorded</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>測定を中止しました</source>
        <translation>Measurement cancelled</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>点 %1 を地図に戻しました</source>
        <translation>Point %1 back on the map</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>点 %1 を地図から外しました</source>
        <translation>Point %1 left out of the map</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>点 %1 を削除しました</source>
        <translation>Point %1 deleted</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>点 %1 を動かしました</source>
        <translation>Point %1 moved</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>元に戻しました</source>
        <translation>Undone</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>地図から外す</source>
        <translation>Leave out of the map</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>地図に戻す</source>
        <translation>Put back on the map</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>点 %1 を (%2, %3 m) へ</source>
        <translation>Point %1 to (%2, %3 m)</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>色範囲は 下限 &lt; 上限 にしてください</source>
        <translation>The colour range needs low &lt; high</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>推定誤差 ±</source>
        <translation>Est. error ±</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>推定誤差 —</source>
        <translation>Est. error —</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>レポートの保存</source>
        <translation>Save report</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>レポートを書きました: %1 ほか %2 ファイル</source>
        <translation>Report written: %1 and %2 more files</translation>
    </message>
    <message>
        <source>図面が壊れています</source>
        <translation>The plan is broken</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです: </source>
        <translation>The disk is full: </translation>
    </message>
    <message>
        <source>プロジェクトに Nimbrela のものでないオブジェクトがあります: %1 (%2)</source>
        <translation>The project holds an object that is not Nimbrela's: %1 (%2)</translation>
    </message>
    <message>
        <source>プロジェクトに範囲外の値があります: %1 (%2 %3 %4)</source>
        <translation>The project holds a value out of bounds: %1 (%2 %3 %4)</translation>
    </message>
    <message>
        <source>プロジェクトは別のプログラムが使っています: </source>
        <translation>Another program is using the project: </translation>
    </message>
    <message>
        <source>プロジェクトは読み取り専用です: </source>
        <translation>The project is read-only: </translation>
    </message>
    <message>
        <source>古い形式のため書き換えが要ります</source>
        <translation>it is of an older format and must be rewritten</translation>
    </message>
    <message>
        <source>図面のファイルが大きすぎます: </source>
        <translation>The plan file is too large: </translation>
    </message>
    <message>
        <source>図面は普通のファイルではありません: </source>
        <translation>The plan is not a regular file: </translation>
    </message>
    <message>
        <source>図面を読めません: </source>
        <translation>Cannot read the plan: </translation>
    </message>
    <message>
        <source>普通のファイルではありません: </source>
        <translation>Not a regular file: </translation>
    </message>
    <message>
        <source>測った値が範囲外です: %1 (%2)</source>
        <translation>A measured value is out of bounds: %1 (%2)</translation>
    </message>
    <message>
        <source>点が階の外です: %1, %2 m (階「%3」は %4 × %5 m)</source>
        <translation>The point is off the floor: %1, %2 m (floor “%3” is %4 × %5 m)</translation>
    </message>
    <message>
        <source>階の値が範囲外です: %1 (%2)</source>
        <translation>A value of the floor is out of bounds: %1 (%2)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source> ほか %1 BSS</source>
        <translation> and %1 more BSSs</translation>
    </message>
    <message>
        <source>%1 件を取り込みました</source>
        <translation>took in %1</translation>
    </message>
    <message>
        <source>%1 件を書きました: %2</source>
        <translation>wrote %1: %2</translation>
    </message>
    <message>
        <source>AP の名前 %1 件</source>
        <translation>%1 AP names</translation>
    </message>
    <message>
        <source>AP の名前</source>
        <translation>AP names</translation>
    </message>
    <message>
        <source>AP の名前の取込</source>
        <translation>Import AP names</translation>
    </message>
    <message>
        <source>AP の名前の書出</source>
        <translation>Export AP names</translation>
    </message>
    <message>
        <source>BSSID (末尾 * か A0-A7 で一台の全無線)</source>
        <translation>BSSID (ending * or A0-A7 for all radios of a box)</translation>
    </message>
    <message>
        <source>BSSID か一台の全無線に名前を付ける (CSV の取込・書出も)</source>
        <translation>Name a BSSID or all radios of a box (CSV import and export too)</translation>
    </message>
    <message>
        <source>CSV 取込</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>CSV 書出</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>、読めない行 %1: %2</source>
        <translation>; lines not read %1: %2</translation>
    </message>
    <message>
        <source>全体表示</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>名前として読めない行を除きました (%1): %2</source>
        <translation>Left out the lines that are no names (%1): %2</translation>
    </message>
    <message>
        <source>図面全体を表示 (Ctrl+0)。ホイールで拡大・縮小、空いた所をドラッグで移動</source>
        <translation>Show the whole plan (Ctrl+0). The wheel zooms; drag an empty place to pan</translation>
    </message>
    <message>
        <source>書けません: </source>
        <translation>cannot write: </translation>
    </message>
    <message>
        <source>行の削除</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>行の追加</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>読めません: </source>
        <translation>cannot read: </translation>
    </message>
    <message>
        <source>UDPジッタ</source>
        <translation>UDP jitter</translation>
    </message>
    <message>
        <source>UDP損失</source>
        <translation>UDP loss</translation>
    </message>
    <message>
        <source>ジッタ %1 ms、損失 %2 %、%3 Mbit/s</source>
        <translation>jitter %1 ms, loss %2 %, %3 Mbit/s</translation>
    </message>
    <message>
        <source>中央値 %1 ms、95% %2 ms (%3)</source>
        <translation>median %1 ms, 95% %2 ms (%3)</translation>
    </message>
    <message>
        <source>ICMP</source>
        <translation>ICMP</translation>
    </message>
    <message>
        <source>TCP接続</source>
        <translation>TCP connect</translation>
    </message>
    <message>
        <source>TCP下り</source>
        <translation>TCP down</translation>
    </message>
    <message>
        <source>TCP上り</source>
        <translation>TCP up</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>遅延</source>
        <translation>Latency</translation>
    </message>
    <message>
        <source>測定失敗: </source>
        <translation>Measurement failed: </translation>
    </message>
    <message>
        <source>サーバの報告に UDP の結果がありません</source>
        <translation>the server's report has no UDP result</translation>
    </message>
    <message>
        <source>サーバの報告に TCP の結果がありません</source>
        <translation>the server's report has no TCP result</translation>
    </message>
    <message>
        <source>測定のプロセスがシグナル %1 で終わりました</source>
        <translation>the measuring process ended with signal %1</translation>
    </message>
    <message>
        <source>サーバの名前を引けません: %1 (%2)</source>
        <translation>cannot resolve the server's name: %1 (%2)</translation>
    </message>
    <message>
        <source>サーバが応答しません</source>
        <translation>the server does not answer</translation>
    </message>
    <message>
        <source>サーバが接続を拒否しました</source>
        <translation>the server refused the connection</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>時間内に終わりませんでした</source>
        <translation>did not finish in time</translation>
    </message>
    <message>
        <source>測定のプロセスが何も返しませんでした</source>
        <translation>the measuring process gave no answer</translation>
    </message>
    <message>
        <source>要件の値が範囲外です</source>
        <translation>The requirement's value is out of range</translation>
    </message>
    <message>
        <source>点 %1 のスループットを測っています</source>
        <translation>Measuring the throughput of point %1</translation>
    </message>
    <message>
        <source>点 %1 のスループット: %2 項目、失敗 %3</source>
        <translation>Throughput of point %1: %2 tests, %3 failed</translation>
    </message>
    <message>
        <source>スループット</source>
        <translation>Throughput</translation>
    </message>
    <message>
        <source>止まって測定した点ごとに、iperf3 サーバとの速度・ジッタ・損失・遅延を測る</source>
        <translation>After each stop-and-go point, measure speed, jitter, loss and latency against an iperf3 server</translation>
    </message>
    <message>
        <source>サーバ:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>iperf3 サーバを HOST か HOST:PORT で入力してください</source>
        <translation>Enter the iperf3 server as HOST or HOST:PORT</translation>
    </message>
    <message>
        <source>測る項目を選んでください</source>
        <translation>Choose the tests to run</translation>
    </message>
    <message>
        <source>%1 を測定中 (%2/%3)</source>
        <translation>Measuring %1 (%2/%3)</translation>
    </message>
    <message>
        <source>スループットの測定を中止しています</source>
        <translation>Cancelling the throughput measurement</translation>
    </message>
    <message>
        <source>階 %1 — 測定失敗の点 (%2)</source>
        <translation>Floor %1 — points where a test failed (%2)</translation>
    </message>
    <message>
        <source>スループット: 測定点 %1、失敗した点 %2 (サーバ %3)</source>
        <translation>Throughput: %1 points measured, %2 with a failed test (server %3)</translation>
    </message>
    <message>
        <source>%1: 中央値 %2 %3、最小 %4、最大 %5 (%6 点)</source>
        <translation>%1: median %2 %3, lowest %4, highest %5 (%6 points)</translation>
    </message>
    <message>
        <source>、ICMP</source>
        <translation>, ICMP</translation>
    </message>
    <message>
        <source>、TCP接続の時間</source>
        <translation>, time of a TCP connect</translation>
    </message>
    <message>
        <source>点 %1 (%2, %3 m): </source>
        <translation>Point %1 (%2, %3 m): </translation>
    </message>
    <message>
        <location filename="../survey/maps/MapValues.cpp" line="+1"/>
        <source>チャネル使用率</source>
        <translation>Channel use</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <location filename="../ui/Fonts.h" line="+27"/>
        <source>日本語フォントが見つからないため、文字が正しく表示されません。fonts-ipafont-gothic または fonts-noto-cjk を入れてください。</source>
        <translation>no Japanese font found, so Japanese text will not show correctly. Install fonts-ipafont-gothic or fonts-noto-cjk.</translation>
    </message>
    <message>
        <location filename="../ui/QtDialogs.cpp" line="+50"/>
        <location line="+7"/>
        <location line="+22"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>views</name>
    <message>
        <location filename="../views/AdapterText.cpp" line="+19"/>
        <source>無線アダプタが見つかりませんでした。</source>
        <translation>No wireless adapter found.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(無線LANアダプタが無効、またはドライバが読み込まれていない可能性があります)</source>
        <translation>(The adapter may be disabled, or its driver not loaded.)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>=== アダプタ基本情報 ===</source>
        <translation>=== Adapter ===</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイス名  : </source>
        <translation>Device      : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>状態        : </source>
        <translation>State       : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>現在ch      : </source>
        <translation>Channel     : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(未接続/不明)</source>
        <translation>(not connected/unknown)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>無線状態    : </source>
        <translation>Radio       : </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>=== 現在の接続 ===</source>
        <translation>=== Current connection ===</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>接続BSSID   : </source>
        <translation>BSSID       : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信号品質    : </source>
        <translation>Quality     : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RSSI(概算)  : </source>
        <translation>RSSI (est.) : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>受信速度    : </source>
        <translation>Rx rate     : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>送信速度    : </source>
        <translation>Tx rate     : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(未接続)</source>
        <translation>(not connected)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>=== 対応認証/暗号ペア ===</source>
        <translation>=== Supported auth/cipher pairs ===</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(取得できませんでした)</source>
        <translation>(not available)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../views/IeDetailText.cpp" line="+52"/>
        <source>  ・</source>
        <translation>  - </translation>
    </message>
    <message>
        <location filename="../views/AdapterWindow.cpp" line="+27"/>
        <source>アダプタ詳細情報</source>
        <translation>Adapter details</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../views/IeDetailWindow.cpp" line="+25"/>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location filename="../views/GroupText.cpp" line="+15"/>
        <source>代表BSSID: %1  (%2件)</source>
        <translation>Group BSSID: %1  (%2 members)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>まとめ内訳 - </source>
        <translation>Group members - </translation>
    </message>
    <message>
        <location filename="../views/GroupWindow.cpp" line="+67"/>
        <source>帯域</source>
        <translation>Width</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>まとめ内訳</source>
        <translation>Group members</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>代表BSSID</source>
        <translation>Group BSSID</translation>
    </message>
    <message>
        <location filename="../views/IeDetailText.cpp" line="-32"/>
        <source>必須</source>
        <translation>required</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>対応</source>
        <translation>capable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>なし</source>
        <translation>off</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>=== 対象AP ===</source>
        <translation>=== AP ===</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(非通知)</source>
        <translation>(hidden)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>バンド : </source>
        <translation>Band   : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>規格   : </source>
        <translation>PHY    : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>=== セキュリティ (RSN) ===</source>
        <translation>=== Security (RSN) ===</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(RSN要素なし)</source>
        <translation>(no RSN element)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>暗号   : </source>
        <translation>Ciphers: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>認証   : </source>
        <translation>AKMs   : </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>=== IE拡張解析 (能力情報) ===</source>
        <translation>=== IE analysis (capabilities) ===</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>凡例:</source>
        <translation>Legend:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  HT   = 802.11n 能力 (空間ストリーム/40MHz/SGI)</source>
        <translation>  HT   = 802.11n capabilities (spatial streams/40MHz/SGI)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  VHT  = 802.11ac 能力 (帯域/SS/ビームフォーミング)</source>
        <translation>  VHT  = 802.11ac capabilities (width/SS/beamforming)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  HE   = 802.11ax(Wi-Fi6) 能力</source>
        <translation>  HE   = 802.11ax (Wi-Fi 6) capabilities</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  EHT  = 802.11be(Wi-Fi7) 能力 (320MHz/4096-QAM)</source>
        <translation>  EHT  = 802.11be (Wi-Fi 7) capabilities (320MHz/4096-QAM)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  BSS Color = 空間再利用の識別色 (1-63)</source>
        <translation>  BSS Color = spatial reuse colour (1-63)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  拡張[] = BSS遷移(11v)/TWT等の拡張機能</source>
        <translation>  Ext[] = extended capabilities such as BSS transition (11v)/TWT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  MLD  = Multi-Link(Wi-Fi7/11be) 対応</source>
        <translation>  MLD  = Multi-Link (Wi-Fi 7/11be)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  WMM  = QoS(WMM/WME)対応, WPS = Wi-Fi Protected Setup</source>
        <translation>  WMM  = QoS (WMM/WME), WPS = Wi-Fi Protected Setup</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(解析可能な拡張IEが見つかりませんでした)</source>
        <translation>(no extended IE to analyse)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>対応IE: HT(45) 拡張(127) VHT(191) Vendor(221)</source>
        <translation>IEs read: HT(45) Ext(127) VHT(191) Vendor(221)</translation>
    </message>
    <message>
        <location filename="../views/IeDetailWindow.cpp" line="-2"/>
        <source>IE拡張解析 詳細</source>
        <translation>IE analysis</translation>
    </message>
    <message>
        <location filename="../views/ReportText.cpp" line="+24"/>
        <source>  能力: </source>
        <translation>  Capabilities: </translation>
    </message>
    <message>
        <location line="+12"/>
        <source> 無線環境 診断レポート</source>
        <translation> Wireless environment diagnosis</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>[スキャン概要]</source>
        <translation>[Scan summary]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  検出AP総数: %1 個</source>
        <translation>  APs found: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>  問題を検出したAP: %1 個</source>
        <translation>  APs with problems: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[検出された問題の内訳]</source>
        <translation>[Problems found]</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>  ・%1 : %2個</source>
        <translation>  - %1 : %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>  問題は検出されませんでした。</source>
        <translation>  No problems found.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>[2.4GHz チャンネル配置]</source>
        <translation>[2.4GHz channel plan]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  推奨(1/6/11)以外のchを使うAP: %1個。重複を避けるため1/6/11への変更を推奨。</source>
        <translation>  APs off channels 1/6/11: %1. Move them to 1/6/11 to avoid overlap.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  1/6/11 の推奨配置に沿っています。</source>
        <translation>  All on the recommended channels 1/6/11.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>[問題ありAP 一覧]</source>
        <translation>[APs with problems]</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>[凡例] 弱=電波弱 混=ch混雑 率=使用率高 負=高負荷</source>
        <translation>[Legend] 弱=weak signal 混=crowded ch 率=busy ch 負=many stations</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>       規=レガシー 鍵=脆弱暗号 帯=広帯域 競=SSID競合</source>
        <translation>         規=legacy 鍵=weak security 帯=wide 2.4GHz 競=SSID competition</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>検出AP %1個 / 問題 %2個</source>
        <translation>%1 APs / %2 with problems</translation>
    </message>
    <message>
        <location filename="../views/ReportWindow.cpp" line="+27"/>
        <source>無線環境 診断レポート</source>
        <translation>Wireless environment diagnosis</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>クリップボードにコピー</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>%1〜%2</source>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>  ・長さが規定外の要素: %1 (長さ %2, 規定 %3)</source>
        <translation>  - Element of a wrong length: %1 (length %2, allowed %3)</translation>
    </message>
    <message>
        <source>  ・ほかに長さが規定外の要素: %1 個</source>
        <translation>  - Other elements of a wrong length: %1</translation>
    </message>
    <message>
        <source>  ・要素リストの末尾 %1 バイトは完全な要素になっていません</source>
        <translation>  - The element list ends with %1 bytes that form no whole element</translation>
    </message>
    <message>
        <source>=== 要素の検査 ===</source>
        <translation>=== Element check ===</translation>
    </message>
    <message>
        <location filename="../views/ClientsWindow.cpp" line="+0"/>
        <source>クライアント</source>
        <translation>Clients</translation>
    </message>
    <message>
        <location filename="../views/ClientsWindow.cpp" line="+0"/>
        <source>この取得元はフレームを聞きません。--source capture:FILE か monitor:IFACE で開いてください</source>
        <translation>This source hears no frames; open it with --source capture:FILE or monitor:IFACE</translation>
    </message>
    <message>
        <location filename="../views/ClientsWindow.cpp" line="+0"/>
        <source>クライアント %1、接続していない端末 %2</source>
        <translation>%1 clients, %2 stations not associated</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>端末 / BSSID</source>
        <translation>Station / BSSID</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>信号(dBm)</source>
        <translation>Signal(dBm)</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>速度(Mbps)</source>
        <translation>Rates(Mbps)</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>フレーム</source>
        <translation>Frames</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>再送(%)</source>
        <translation>Retry(%)</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>最終(秒前)</source>
        <translation>Last(s ago)</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source> (ステルスを判明)</source>
        <translation> (hidden, revealed)</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>接続していない端末</source>
        <translation>Stations not associated</translation>
    </message>
    <message>
        <location filename="../views/ClientsRows.cpp" line="+0"/>
        <source>チャネルの使用率 (%)</source>
        <translation>Channel use (%)</translation>
    </message>
</context>
<context>
    <name>wlan</name>
    <message>
        <location filename="../wlan/AdapterQueries.cpp" line="+28"/>
        <location line="+52"/>
        <location line="+2"/>
        <location filename="../wlan/AdapterQueries.h" line="+22"/>
        <location line="+2"/>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ソフト:</source>
        <translation>soft:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> ハード:</source>
        <translation> hard:</translation>
    </message>
    <message>
        <location filename="../wlan/capture/CaptureReader.cpp" line="+117"/>
        <source>802.11 のキャプチャではありません (リンク種別 </source>
        <translation>not an 802.11 capture (link type </translation>
    </message>
    <message>
        <location line="+90"/>
        <source>キャプチャファイルが見つかりません: </source>
        <translation>capture file not found: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>キャプチャファイルを開けません: </source>
        <translation>cannot open the capture file: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>キャプチャファイルではありません (通常のファイルではありません): </source>
        <translation>not a capture file (not a regular file): </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>キャプチャファイルが空です: </source>
        <translation>the capture file is empty: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>キャプチャファイルを読めません (</source>
        <translation>cannot read the capture file (</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>pcap/pcapng 形式のキャプチャファイルではないか、壊れています: </source>
        <translation>not a pcap/pcapng capture file, or damaged: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>キャプチャが空です</source>
        <translation>the capture is empty</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>キャプチャを開けません</source>
        <translation>cannot open the capture</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>pcap/pcapng 形式のキャプチャではないか、壊れています</source>
        <translation>not a pcap/pcapng capture, or damaged</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(メモリ)</source>
        <translation>(memory)</translation>
    </message>
    <message>
        <location filename="../wlan/capture/CaptureService.cpp" line="+66"/>
        <source>キャプチャファイルが途中で切れていて、読めるパケットがありません: </source>
        <translation>the capture file is cut short and holds no readable packet: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>キャプチャファイルが途中で切れています。読めたところまで再生します: </source>
        <translation>the capture file is cut short; replaying what could be read: </translation>
    </message>
    <message>
        <location line="+23"/>
        <source>キャプチャ再生: </source>
        <translation>Capture replay: </translation>
    </message>
    <message>
        <location filename="../wlan/scanrequest/HelperScan.cpp" line="+133"/>
        <source>応答がありません</source>
        <translation>no answer</translation>
    </message>
    <message>
        <location filename="../wlan/scanrequest/ScanReply.cpp" line="+54"/>
        <source>%1 に CAP_NET_ADMIN が与えられていません</source>
        <translation>%1 lacks CAP_NET_ADMIN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 が許可しませんでした (%2)</source>
        <translation>%1 refused (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D-Bus の権限</source>
        <translation>D-Bus permission</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>カーネルが拒否しました</source>
        <translation>the kernel refused</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 が間隔を空けるよう求めました</source>
        <translation>%1 asked to wait longer between scans</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 が見つかりません</source>
        <translation>%1 not found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 では要求できません</source>
        <translation>cannot request through %1</translation>
    </message>
    <message>
        <location filename="../wlan/scanrequest/ScanRequester.cpp" line="+59"/>
        <source> (見つかりません: スキャンを要求できません)</source>
        <translation> (not found: cannot request scans)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> (CAP_NET_ADMIN が与えられていません: sudo setcap cap_net_admin+p </source>
        <translation> (lacks CAP_NET_ADMIN: sudo setcap cap_net_admin+p </translation>
    </message>
    <message>
        <location filename="../wlan/WlanClient.cpp" line="+31"/>
        <source>未接続</source>
        <translation>not connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>接続中</source>
        <translation>connected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>アドホック</source>
        <translation>ad hoc</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>切断中</source>
        <translation>disconnecting</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>切断済み</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>アソシエート中</source>
        <translation>associating</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>検出中</source>
        <translation>discovering</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>認証中</source>
        <translation>authenticating</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>状態(</source>
        <translation>state(</translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>nimbrela-capture-helper が見つかりません</source>
        <translation>nimbrela-capture-helper is not there</translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>インタフェースが見つかりません: </source>
        <translation>no such interface: </translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>パイプを作れません: </source>
        <translation>cannot make a pipe: </translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>nimbrela-capture-helper を起動できません: </source>
        <translation>cannot start nimbrela-capture-helper: </translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>モニタの流れを読めません</source>
        <translation>cannot read the monitor&apos;s stream</translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>nimbrela-capture-helper はフレームを書かずに終わりました</source>
        <translation>nimbrela-capture-helper ended without writing a frame</translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>モニタの流れが pcapng ではないか、壊れています: </source>
        <translation>the monitor&apos;s stream is not pcapng, or is damaged: </translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>モニタの流れが 802.11 のフレームではありません (リンク種別 </source>
        <translation>the monitor&apos;s stream holds no 802.11 frames (link type </translation>
    </message>
    <message>
        <location filename="../wlan/monitor/MonitorService.cpp" line="+0"/>
        <source>モニタの流れが途中で壊れています: </source>
        <translation>the monitor&apos;s stream broke off: </translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>--duration S (秒、正の数) を指定してください</source>
        <translation>Give --duration S (seconds, a positive number)</translation>
    </message>
    <message>
        <source>--georef の 2 点が同じ場所です</source>
        <translation>The two --georef points are at the same place</translation>
    </message>
    <message>
        <source>--georef は PX,PY,緯度,経度 です: </source>
        <translation>--georef is PX,PY,LAT,LON: </translation>
    </message>
    <message>
        <source>--gps は HOST:PORT です: </source>
        <translation>--gps is HOST:PORT: </translation>
    </message>
    <message>
        <source>--max-error はメートル (正の数) です: </source>
        <translation>--max-error is in metres (a positive number): </translation>
    </message>
    <message>
        <source>--origin は緯度,経度 (度) です: </source>
        <translation>--origin is LAT,LON (degrees): </translation>
    </message>
    <message>
        <source>--outdoor で屋外エリアの名前を指定してください</source>
        <translation>Name the outdoor area with --outdoor</translation>
    </message>
    <message>
        <source>--redact の塩 (既定: 書き出しごとの乱数)</source>
        <translation>salt of --redact (default: random)</translation>
    </message>
    <message>
        <source>--salt は --redact と使います</source>
        <translation>--salt goes with --redact</translation>
    </message>
    <message>
        <source>--size は 10 から 12000 メートルです: </source>
        <translation>--size is 10 to 12000 metres: </translation>
    </message>
    <message>
        <source>BSSID を塩付きハッシュにする</source>
        <translation>replace BSSIDs by salted hashes</translation>
    </message>
    <message>
        <source>gpsd の場所 (既定: localhost:2947)</source>
        <translation>where gpsd is (default: localhost:2947)</translation>
    </message>
    <message>
        <source>エリアの外のため置きませんでした: %1, %2 m</source>
        <translation>Not placed, outside the area: %1, %2 m</translation>
    </message>
    <message>
        <source>塩に使う乱数を得られませんでした</source>
        <translation>Could not get random bytes for the salt</translation>
    </message>
    <message>
        <source>屋外の図面の既知の点 (2 回)</source>
        <translation>a known point of an outdoor plan (twice)</translation>
    </message>
    <message>
        <source>屋外エリア「%1」を作りました: 原点 %2, %3</source>
        <translation>Outdoor area &quot;%1&quot; created: origin %2, %3</translation>
    </message>
    <message>
        <source>屋外エリア「%1」を図面から作りました: %2 m/ピクセル、%3°</source>
        <translation>Outdoor area &quot;%1&quot; created from its plan: %2 m/pixel, %3°</translation>
    </message>
    <message>
        <source>屋外エリアの名前 (GPS の位置で記録)</source>
        <translation>outdoor area to record into by GPS</translation>
    </message>
    <message>
        <source>屋外エリアの図面 --plan FILE には --georef が 2 つ要ります</source>
        <translation>An outdoor plan --plan FILE needs two --georef</translation>
    </message>
    <message>
        <source>屋外調査を終えました: %1 点を記録、GPS の測位がなく置かなかったスキャン %2</source>
        <translation>Outdoor survey done: %1 points recorded, %2 scans not placed for want of a GPS fix</translation>
    </message>
    <message>
        <source>新しい屋外エリアの一辺 (m, 既定: 1000)</source>
        <translation>side of a new area (m, default: 1000)</translation>
    </message>
    <message>
        <source>新しい屋外エリアの原点 (既定: 最初の測位)</source>
        <translation>origin of a new area (default: first fix)</translation>
    </message>
    <message>
        <source>書き出すファイル (既定: 標準出力)</source>
        <translation>export file (default: standard output)</translation>
    </message>
    <message>
        <source>書き出す形式 (kml 等は屋外エリア)</source>
        <translation>export format (kml etc.: outdoor areas)</translation>
    </message>
    <message>
        <source>測位の誤差の上限 (m, 既定: 25)</source>
        <translation>largest fix error (m, default: 25)</translation>
    </message>
    <message>
        <source>点 %1 を記録しました: %2 (%3, %4 m) %5 BSS</source>
        <translation>Point %1 recorded: %2 (%3, %4 m) %5 BSSs</translation>
    </message>
    <message>
        <source>記録する秒数</source>
        <translation>seconds to record</translation>
    </message>
    <message>
        <source>階「%1」は屋外エリアではありません</source>
        <translation>Floor &quot;%1&quot; is not an outdoor area</translation>
    </message>
</context>
<context>
    <name>gps</name>
    <message>
        <source>%1 が位置を送りません</source>
        <translation>%1 sends no positions</translation>
    </message>
    <message>
        <source>%1 との接続が切れました: %2</source>
        <translation>Lost the connection to %1: %2</translation>
    </message>
    <message>
        <source>%1 に接続できません: %2</source>
        <translation>Cannot connect to %1: %2</translation>
    </message>
    <message>
        <source>GPS の測位がありません</source>
        <translation>No GPS fix</translation>
    </message>
    <message>
        <source>GPS の誤差が大きすぎます (%1 m、上限 %2 m)</source>
        <translation>GPS fix too coarse (%1 m, limit %2 m)</translation>
    </message>
    <message>
        <source>GPS 測位中 (誤差 %1 m)</source>
        <translation>GPS fix (error %1 m)</translation>
    </message>
    <message>
        <source>gpsd が終了しました</source>
        <translation>gpsd ended</translation>
    </message>
    <message>
        <source>gpsd に接続していません</source>
        <translation>Not connected to gpsd</translation>
    </message>
</context>
<context>
    <name>survey</name>
    <message>
        <source>%1 点、置かなかったスキャン %2</source>
        <translation>%1 points, %2 scans not placed</translation>
    </message>
    <message>
        <source>GPS で記録</source>
        <translation>Record by GPS</translation>
    </message>
    <message>
        <source>GPS で記録しています: %1</source>
        <translation>Recording by GPS: %1</translation>
    </message>
    <message>
        <source>GPS の値が範囲外です: %1</source>
        <translation>GPS value out of range: %1</translation>
    </message>
    <message>
        <source>GPS の記録を一時停止しました</source>
        <translation>GPS recording paused</translation>
    </message>
    <message>
        <source>GPS の記録を終えました</source>
        <translation>GPS recording ended</translation>
    </message>
    <message>
        <source>GPS の記録を終えました: %1 点、置かなかったスキャン %2</source>
        <translation>GPS recording ended: %1 points, %2 scans not placed</translation>
    </message>
    <message>
        <source>GPS 記録終了</source>
        <translation>Stop GPS</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>不明な書き出し形式です: </source>
        <translation>Unknown export format: </translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>屋外エリアがありません</source>
        <translation>No outdoor area</translation>
    </message>
    <message>
        <source>屋外エリアがありません: </source>
        <translation>No such outdoor area: </translation>
    </message>
    <message>
        <source>屋外エリアで、一定の間隔でスキャンし、その時刻の GPS の位置に置く</source>
        <translation>In an outdoor area: scan at a steady interval and place each scan at the GPS position of its time</translation>
    </message>
    <message>
        <source>屋外エリアではありません</source>
        <translation>Not an outdoor area</translation>
    </message>
    <message>
        <source>屋外エリアの値が範囲外です: %1</source>
        <translation>Outdoor area value out of range: %1</translation>
    </message>
</context>
<context>
    <name>planning</name>
    <message>
        <source>エレベーターシャフト</source>
        <translation>Lift shaft</translation>
    </message>
    <message>
        <source>ガラス</source>
        <translation>Glass</translation>
    </message>
    <message>
        <source>コンクリート</source>
        <translation>Concrete</translation>
    </message>
    <message>
        <source>ドア</source>
        <translation>Door</translation>
    </message>
    <message>
        <source>レンガ</source>
        <translation>Brick</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Wood</translation>
    </message>
    <message>
        <source>石膏ボード</source>
        <translation>Plasterboard</translation>
    </message>
    <message>
        <source>窓</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>金属</source>
        <translation>Metal</translation>
    </message>
    <message>
        <source>提案 %1</source>
        <translation>Suggested %1</translation>
    </message>
    <message>
        <source>計画のデータが壊れています: </source>
        <translation>The planned design is damaged: </translation>
    </message>
    <message>
        <source>計画を保存できません: </source>
        <translation>The planned design cannot be saved: </translation>
    </message>
    <message>
        <source>読み取り専用のため保存できません: </source>
        <translation>Read-only, so it cannot be saved: </translation>
    </message>
    <message>
        <source>%1 のコピー</source>
        <translation>Copy of %1</translation>
    </message>
    <message>
        <source>AP %1</source>
        <translation>AP %1</translation>
    </message>
    <message>
        <source>AP を (%1, %2 m) へ動かしました</source>
        <translation>Moved the AP to (%1, %2 m)</translation>
    </message>
    <message>
        <source>AP を削除しました</source>
        <translation>Deleted the AP</translation>
    </message>
    <message>
        <source>AP を置きました</source>
        <translation>Placed an AP</translation>
    </message>
    <message>
        <source>AP を置く</source>
        <translation>Place APs</translation>
    </message>
    <message>
        <source>AP を複製</source>
        <translation>Copy AP</translation>
    </message>
    <message>
        <source>AP を複製しました</source>
        <translation>Copied the AP</translation>
    </message>
    <message>
        <source>デモのオフィスの壁を使います</source>
        <translation>Using the demo office's walls</translation>
    </message>
    <message>
        <source>デモの壁</source>
        <translation>Demo walls</translation>
    </message>
    <message>
        <source>予測 (計画 AP から計算、測定ではありません)</source>
        <translation>Predicted (from the planned APs, not measured)</translation>
    </message>
    <message>
        <source>予測地図</source>
        <translation>Predicted map</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>壁と計画 AP を図面に描き、予測地図を見る</source>
        <translation>Draw walls and planned APs on the plan and see the predicted maps</translation>
    </message>
    <message>
        <source>壁の材質を変えました</source>
        <translation>Changed the wall's material</translation>
    </message>
    <message>
        <source>壁を削除しました</source>
        <translation>Deleted the wall</translation>
    </message>
    <message>
        <source>壁を描く</source>
        <translation>Draw walls</translation>
    </message>
    <message>
        <source>壁を足しました</source>
        <translation>Added a wall</translation>
    </message>
    <message>
        <source>計画</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>計画を元に戻しました</source>
        <translation>Undid the last plan edit</translation>
    </message>
    <message>
        <source>計画を戻す</source>
        <translation>Undo plan</translation>
    </message>
    <message>
        <source>選ぶ</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>予測 (計画 AP から計算)</source>
        <translation>Predicted (from the planned APs)</translation>
    </message>
    <message>
        <source>階 %1 — 予測: %2 (計画 AP %3 台、壁 %4 枚)</source>
        <translation>Floor %1 — predicted: %2 (%3 planned APs, %4 walls)</translation>
    </message>
    <message>
        <source>階 %1 — 計画</source>
        <translation>Floor %1 — plan</translation>
    </message>
    <message>
        <source>モデル: 1 m まで自由空間、距離の指数 %1、壁ごとの損失</source>
        <translation>Model: free space to 1 m, distance exponent %1, the loss of each wall</translation>
    </message>
    <message>
        <source>測定と予測の差 (信号強度の RMSE): %1 dB、測定点 %2</source>
        <translation>Measured against predicted (signal RMSE): %1 dB at %2 points</translation>
    </message>
</context>
</TS>
