// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
'use strict';

// The page's side of its conversion worker (worker.js, made from source, a script text, as a
// blob: the page is one file). convert(request) gives a promise of the worker's answer, or of
// null when a later conversion superseded it: a conversion still running when the next one is
// asked for is stopped with its worker, and a new worker takes the next. take() gives a promise
// of the whole text of the last result (or of { failed: status } when the worker could not give
// it); cancel() stops what is under way. onInputCount(count)
// is called with a held text's length that a conversion asked for.
function entiformConversions(source, wasmBinary, onInputCount) {
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    const utf8 = new TextDecoder('utf-8');
    let worker = null;
    let ready = null;
    let nextId = 0;
    let waiting = null; // { id, resolve } of the conversion or take under way

    function start() {
        worker = new Worker(url);
        ready = new Promise((resolve) => {
            worker.onmessage = ({ data }) => {
                if (data.ready) {
                    resolve();
                    return;
                }
                if (data.inputCodePoints !== undefined) {
                    if (data.id === nextId)
                        onInputCount(data.inputCodePoints);
                    return;
                }
                if (!waiting || data.id !== waiting.id)
                    return;
                const { resolve: answer } = waiting;
                waiting = null;
                answer(data);
            };
        });
        // A worker that died (its memory ran out) answers what it was asked with status 3, and
        // a new one takes its place.
        worker.onerror = () => {
            const lost = waiting;
            waiting = null;
            worker.terminate();
            start();
            if (lost)
                lost.resolve({ id: lost.id, status: 3 });
        };
        worker.postMessage({ wasmBinary });
    }

    function supersede() {
        if (!waiting)
            return;
        worker.terminate();
        waiting.resolve(null);
        waiting = null;
        start();
    }

    function ask(message) {
        supersede();
        const id = ++nextId;
        return new Promise((resolve) => {
            waiting = { id, resolve };
            ready.then(() => worker.postMessage({ id, ...message }));
        });
    }

    start();
    return {
        ready: () => ready,
        busy: () => waiting !== null,
        cancel: supersede,
        convert: (request, shownUnits) => ask({ convert: request, shownUnits }),
        take: () => ask({ take: true }).then((answer) => {
            if (answer === null)
                return null;
            if (answer.status)
                return { failed: answer.status };
            return answer.bytes ? utf8.decode(answer.bytes) : answer.text;
        }),
    };
}
