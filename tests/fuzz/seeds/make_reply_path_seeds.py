#!/usr/bin/env python3
"""Writes the seeds of fuzz_reply_path from real replies of ygz-service.

Start a fresh stand-in first (ygz-service --listen 127.0.0.1:0 --data DIR
--rate 0), then run from the project root with its port:
    python3 tests/fuzz/seeds/make_reply_path_seeds.py PORT
Each seed is the reader's selector byte (see reply_path_fuzz.cpp) followed
by the reply, compact and with long lists cut, so it stays under the 4096
bytes the fuzzer reads.
"""
import json
import os
import subprocess
import sys
import urllib.request

CLI = './build/host/tools/ygz_cli/ygz-cli'
OUT = 'tests/fuzz/seeds/reply_path'
READERS = 15  # kReaderCount: a selector is reader + READERS * variant
BASE = {'clientType': '0', 'clientVer': '2.1.0'}


def send(url, request, uid=None, user='demo', password='demo123'):
    args = [CLI, 'send', '--service', url, '--user', user, '--password', password]
    if uid:
        args += ['--uid', str(uid)]
    done = subprocess.run(args, input=json.dumps(request, ensure_ascii=False).encode(), capture_output=True,
                          check=True)
    return json.loads(done.stdout.decode())


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(',', ':'))


def seed(name, selector, text):
    data = bytes([selector]) + (text if isinstance(text, bytes) else text.encode())
    assert len(data) <= 4096, (name, len(data))
    with open(os.path.join(OUT, name), 'wb') as out:
        out.write(data)


def main(port):
    url = f'http://127.0.0.1:{port}/ifd/pcClientRequest.do'
    r = READERS
    os.makedirs(OUT, exist_ok=True)
    seed('login-2', 0, compact(send(url, {'reqType': '2', **BASE})).encode('gbk'))
    seed('city-list-10', 0 + r * 2, compact(send(url, {'reqType': '10', 'version': 0})))
    refresh = {'cityCode': '4101', 'msgType': '0', 'filter': '00', 'pageSize': '50', 'pageNo': '1',
               'curentId': '11', 'recordOrder': '-1', 'requerDir': '1'}
    feed = send(url, {'reqType': '3', **BASE, 'userID': 10001, 'msgRefresh': refresh})
    feed['msg']['result'] = feed['msg']['result'][:4]
    seed('feed-3-first', 1, compact(feed))
    seed('feed-3-later', 1 + r, compact(feed))
    backlog = send(url, {'reqType': '17', **BASE, 'userID': 10001,
                         'msgRefresh': dict(refresh, pageSize='1', requerDir='0')})
    backlog['msg']['result'] = backlog['msg']['result'][:4]
    seed('feed-17', 1 + r * 2, compact(backlog))
    seed('contact-card-26', 2, compact(send(url, {'reqType': '26', **BASE, 'friendId': 10002})))
    content = '郑州->上海 有钢材30吨 求2辆9.6米平板车'
    published = send(url, {'reqType': '4', 'userID': 10001, 'copyOfID': '', 'startCity': '4101', 'endCity': '3101',
                           'msgType': '2', 'content': content, 'contacts': ' 张建国 ', 'phone': ' 13903711234 '},
                     uid=10001)
    seed('publish-4', 4, compact(published))
    msg_id = str(published['msgID'])
    record = {'startCity': '4101', 'endCity': '', 'copyOfID': msg_id, 'msgType': '2', 'content': content,
              'contacts': '张建国 ', 'phone': '13903711234   '}
    seed('history-18', 3, compact(send(url, {'reqType': '18', 'userID': 10001, 'record': [record]})))
    seed('history-13', 3 + r, compact(send(url, {'reqType': '13', 'msgID': msg_id, 'operate': 1}, uid=10001)))
    condition = {'startCity': '4101', 'keyWords': '郑州', 'msgType': '0', 'recordOrder': '-1', 'requerDir': '1'}
    found = send(url, {'reqType': '9', **BASE, 'userID': 10001, 'codition': condition})
    found['result'] = found.get('result', [])[:3]
    seed('search-9', 5, compact(found))
    seed('search-29', 5 + r * 2, compact(send(url, {'reqType': '29', **BASE, 'userID': 10001,
                                                    'codition': condition})))
    seed('listing-15', 6, compact(send(url, {'reqType': '15', 'currentId': feed['msg']['result'][0]['id']})))
    seed('distance-11', 7, compact(send(url, {'reqType': '11', 'startCity': '郑州', 'endCity': '洛阳'})))
    seed('identity-19', 8, compact(send(url, {'reqType': '19', 'cardId': '990101199001010011', 'type': '2',
                                              'name': '测试甲'})))
    seed('balance-22', 8 + r, compact(send(url, {'reqType': '22'})))
    seed('sms-20', 9, compact(send(url, {'reqType': '20', 'sendToMobile': '13800000000;13900000000',
                                         'sendContent': '货已到'})))
    seed('weather-21', 10, compact(send(url, {'reqType': '21', **BASE, 'cityWeather': '4101'})))
    send(url, {'reqType': '23', **BASE, 'userID': 10002, 'toUserId': 10001, 'infoValue': '你好，车还在吗'},
         user='wang', password='wang123')
    seed('messages-24', 11, compact(send(url, {'reqType': '24', **BASE, 'userID': 10001, 'sysInfoIds': 0})))
    seed('chat-23', 11 + r, compact(send(url, {'reqType': '23', **BASE, 'userID': 10001, 'toUserId': 10002,
                                               'infoValue': '在'})))
    contact = {'addressId': '', 'friendId': '', 'trueName': '李四', 'company': '', 'mobile': '13800000000',
               'phone': '', 'fax': '', 'email': '', 'url': '', 'nowLocation': 4101, 'nowLocationName': '郑州',
               'detailAddr': '', 'other': ''}
    seed('add-contact-27', 12 + r, compact(send(url, {'reqType': '27', **BASE, **contact})))
    seed('address-book-25', 12, compact(send(url, {'reqType': '25', **BASE})))
    express = f'http://127.0.0.1:{port}/express/api?id=5e71c08a94d2b3f6&com=yuantong&nu=YT2026121300001&show=0&muti=1'
    with urllib.request.urlopen(urllib.request.Request(express, data=b'', method='POST')) as reply:
        seed('express-trace', 13, compact(json.loads(reply.read().decode())))
    envelope = subprocess.run([CLI, 'encode', '--uid', '10001'], capture_output=True, check=True,
                              input=compact({'reqType': '14', 'userName': 'demo', 'userPwd': 'demo123'}).encode())
    seed('envelope', 14, envelope.stdout.strip())


if __name__ == '__main__':
    main(sys.argv[1])
