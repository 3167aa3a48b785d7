#!/usr/bin/env python3
"""Writes the small seed corpus of every fuzz target into DIR/<target>/ (made at run time, so no
binary file is kept in the repository)."""
import io
import os
import sys
import zipfile

RECORD = ('{"info_mission":{"level":1,"mission":[{"type":"morning","card":[{"id":3,"get":false}]}]},'
          '"info_base":{"jackpot_remain":3,"date_video":100,"date_item":200,"bet_money":300,'
          '"today_plays":4,"today_money":-500,"date_today":20240304},'
          '"info_player":{"user_id":1,"win":7,"lose":8,"draw":9,"money":12345},'
          '"info_com":{"user_id":3,"win":8,"lose":7,"draw":9,"money":54321}}')


def zip_bytes(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            archive.writestr(info, data)
    return out.getvalue()


SEEDS = {
    "fuzz_sealed_file": [RECORD, '{"a":[[[1]]]}', '\x01junk {"a":{"b":{}}}', '{"game_sound":true}'],
    "fuzz_simple_data": [RECORD, '{"info_player":{"win":1}}'],
    "fuzz_database": [RECORD, '{"info_base":[]}', '{"info_mission":{"mission":[{}]}}', "[]"],
    "fuzz_tavo_integer": ["\x0a-12345678901234567890", "\x10ff00", "\x02 101", "\x24zz", "\x0a+"],
    "fuzz_rich_text": ["a<#FF0000>b</#>c<br>", "<tab>x<:0a><center>y</center>", "<#12", "<:"],
    "fuzz_zip": [zip_bytes([("a.png", b"\x89PNG"), ("img/b.png", b"x" * 100)]), b"PK\x03\x04"],
    "fuzz_remote_config": ['{ "money_multiple": 2.0, "ratio_hard_mode": 30, "is_dst": true }',
                           '{"interstitial_cycle":"1112","interval_gmt":"9"}', "[1]"],
    # The first byte picks the file: profile, achievements, leaderboards, snapshot description, settings.
    "fuzz_shell_files": ['\x00{"id":"0123456789abcdef0123456789abcdef","display_name":"p","signed_in":true}',
                         '\x01{"achievement_godori_1":{"steps":1,"unlocked_at":5}}',
                         '\x02{"leaderboard_today_plays":{"best":3,"today":2,"today_date":"2025-01-01",'
                         '"recent":[[1,2],[3]]}}',
                         '\x03{"saved_at":100,"length":4,"profile_id":"x"}',
                         '\x04{"display_name":"a","snapshot_dir":"/nowhere","interstitial_seconds":-4}'],
}


def main():
    root = sys.argv[1]
    for target, seeds in SEEDS.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for number, seed in enumerate(seeds):
            data = seed.encode("latin-1") if isinstance(seed, str) else seed
            with open(os.path.join(folder, "seed%d" % number), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
